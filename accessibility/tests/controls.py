"""The window's controls as assistive technology knows them, whatever the
system: their names and descriptions, which are shown when, and the texts
that are announced. Shared by the AT-SPI test and the check of the Windows
build under wine."""

INSTRUCTION = "Cliquez sur l'opération que vous voulez effectuer en premier"
REMINDER = ("On calcule en priorité l'intérieur des parenthèses. Les multiplications et les divisions ont "
            "priorité sur les additions et les soustractions. Dans le cas d'opérations de même priorité, il "
            "faut généralement effectuer les calculs dans l'ordre de lecture.")
LINE1_OPENED = "Première ligne, écrivez le calcul après la première opération."
LINE2_OPENED = "Seconde ligne, écrivez le résultat."
CHOOSE = "Cliquez sur l'opération concernée"

# The window's children in their order, with their role and the name and
# description they have whatever the stage; None where it changes.
CONTROLS = [
    ("nb1", "label", None, ""),
    ("sg1", "push button", None, None),
    ("nb2", "label", None, ""),
    ("sg2", "push button", None, None),
    ("nb3", "label", None, ""),
    ("consigne", "label", INSTRUCTION, ""),
    ("Label1", "label", "=", ""),
    ("Label2", "label", "=", ""),
    ("Bevel1", "panel", "", ""),
    ("res", "label", None, ""),
    ("Label3", "label", "Calculette pour les cas difficiles", ""),
    ("Bevel2", "panel", "", ""),
    ("Label4", "label", "Rappels express", ""),
    ("Label5", "label", REMINDER, ""),
    ("demarrer", "push button", "Nouveau calcul", ""),
    ("fn1", "text", "Premier nombre de la ligne", ""),
    ("valid", "push button", "Valider", ""),
    ("fn2", "text", None, ""),
    ("fn3", "text", "Second nombre de la ligne", ""),
    ("fn4", "text", "Résultat", ""),
    ("in1", "text", "Premier nombre de la calculette", "Entrez le premier nombre"),
    ("Button1", "push button", "fois", CHOOSE),
    ("Button2", "push button", "divisé par", CHOOSE),
    ("in2", "text", "Second nombre de la calculette", "Entrez le second nombre"),
    ("Button3", "push button", "égal", "Cliquez unr fois les nombres tapés et l'opération choisie"),
    ("Button4", "push button", "Apparition", "Cliquez pour faire apparaître un rappel de cours"),
    ("Button5", "push button", "Quitter", ""),
    ("annonce", "notification", None, None),
]
NAMES = [c[0] for c in CONTROLS]
TAB_STOPS = {"demarrer", "fn1", "valid", "fn2", "fn3", "fn4", "in1", "Button1", "Button2", "in2", "Button3",
             "Button4", "Button5"}
EDIT_BOXES = {"fn1", "fn2", "fn3", "fn4", "in1", "in2"}
# What shows at start; each stage then shows and hides some. The empty signs
# are on screen but not presented.
SHOWN_AT_START = {"nb1", "nb2", "nb3", "Bevel1", "res", "Label3", "Bevel2", "Label4", "demarrer",
                  "in1", "Button1", "Button2", "in2", "Button3", "Button4", "Button5"}
SIGNS = {"sg1", "sg2"}
LINE1 = {"Label1", "fn1", "fn2", "fn3", "valid"}
LINE2 = {"Label2", "fn4"}
# A sign reads as its operation in words; the pupil sees the sign.
SIGN_NAMES = {"+": "addition", "-": "soustraction", "x": "multiplication", ":": "division"}
