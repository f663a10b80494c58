#include "TForm1.h"

#include "Accessibility.h"
#include "Application.h"
#include "EnterKey.h"
#include "FirstLine.h"
#include "MessageBox.h"
#include "Placement.h"
#include "SmallSigns.h"
#include "StrToInt.h"
#include "draws.h"
#include "exercise.h"
#include "rules.h"
#include "ui_TForm1.h"

#include <QIcon>
#include <QScreen>
#include <QWindow>

namespace jeu {

TForm1* Form1 = nullptr;
std::string scratch;
exercise::Op calcOp = exercise::Op::add;

namespace {
// The window icon, built in: reading it as XPM loads no image plugin.
#include "kalmeno.xpm"

// The tops of the two answer lines. The stage of the exercise is read from
// where "Valider" stands, so these are compared, never scaled.
constexpr int line1Top = 120;
constexpr int line2Top = 168;

constexpr QPoint designedPosition{192, 114};
constexpr int reminderMilliseconds = 15000;

QFont pixelFont(const QString& family, int pixels, bool italic = false)
{
    QFont font(family);
    font.setPixelSize(pixels);
    font.setItalic(italic);
    return font;
}

// Labels size themselves to their text, as their neighbours are placed
// from their width.
void fitToText(QLabel* label)
{
    label->resize(label->sizeHint());
}

void setLabelText(QLabel* label, const std::string& text)
{
    label->setText(QString::fromStdString(text));
    fitToText(label);
}

void placeAfter(QWidget* widget, const QWidget* before)
{
    widget->move(before->x() + before->width(), widget->y());
}

// Setting the text forgets the box's edit history; clear() would keep it,
// and Ctrl+Z would bring back what was typed in an earlier exercise.
void empty(QLineEdit* box)
{
    box->setText(QString());
}

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The signs are tab stops, right after "Nouveau calcul", while the engine
// awaits the choice of the first operation, and only then. A click gives them
// no focus, as before; a sign that has the focus keeps it when it stops
// being a tab stop, since the program moves no focus on its own.
void offerSigns()
{
    const Qt::FocusPolicy policy = exercise::state.awaiting ? Qt::TabFocus : Qt::NoFocus;
    Form1->ui->sg1->setFocusPolicy(policy);
    Form1->ui->sg2->setFocusPolicy(policy);
}

void chooseFirst(int side)
{
    const auto verdict = exercise::mayStartWith(side);
    switch (verdict.outcome) {
    case exercise::Outcome::ignored:
        break;
    case exercise::Outcome::refused:
        platform::showMessage(fromUtf8(verdict.message));
        break;
    case exercise::Outcome::accepted:
        offerSigns();
        showLine1(true);
        break;
    }
}
}  // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TForm1>())
{
    // Before the controls exist, so that the signs never get Qt's plain label interface.
    accessibility::install(TForm1::staticMetaObject, ClickLabel::staticMetaObject);
    ui->setupUi(this);
    Form1 = this;
    platform::setBoxOwner(this);
    // The form gives the signs their place in the tab order, which Qt gives
    // tab stops only; they take part once an exercise awaits its first choice.
    offerSigns();

    // A number copied with its line break counts without it, as in a one-line box of Windows.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        platform::keepFirstLine(*box);

    setFonts();
    for (QLabel* label : {ui->Label1, ui->Label2, ui->Label3, ui->Label4})
        fitToText(label);
    setBackgroundRole(QPalette::Button);
    setWindowIcon(QIcon(QPixmap(kalmeno)));
    // The form description keeps no position: the window opens where it was
    // designed, or as near as the screen allows.
    move(platform::placedOnScreen(QRect(designedPosition, outerSize), screen()->availableGeometry()).topLeft());

    Timer1.setObjectName(QStringLiteral("Timer1"));
    Timer1.setInterval(reminderMilliseconds);
    // A coarse timer may move its expiry by up to 5 %; the reminder keeps to 15 s.
    Timer1.setTimerType(Qt::PreciseTimer);

    connect(ui->demarrer, &QPushButton::clicked, this, &TForm1::demarrerClick);
    connect(ui->sg1, &ClickLabel::clicked, this, &TForm1::sg1Click);
    connect(ui->sg2, &ClickLabel::clicked, this, &TForm1::sg2Click);
    connect(ui->valid, &QPushButton::clicked, this, &TForm1::validClick);
    connect(ui->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(ui->Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(ui->Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(ui->Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(&Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);

    // Watches every control hidden while it may hold the focus (eventFilter).
    for (QWidget* control : findChildren<QWidget*>())
        control->installEventFilter(this);
    // A push button that has the focus takes Enter as it takes the space bar.
    auto* enter = new EnterKey(this);
    for (QPushButton* button : findChildren<QPushButton*>())
        enter->watch(button);

    FormCreate();
}

TForm1::~TForm1()
{
    if (Form1 == this)
        Form1 = nullptr;
}

// The one place the fonts are set: the form description can hold point
// sizes only, and the window is designed in pixels.
void TForm1::setFonts()
{
    setFont(pixelFont(QStringLiteral("Comic Sans MS"), 13));
    const QFont numbers = pixelFont(QStringLiteral("Times New Roman"), 21, true);
    for (QWidget* w : std::initializer_list<QWidget*>{ui->nb1, ui->nb2, ui->nb3, ui->res, ui->fn1,
                                                      ui->fn3, ui->fn4, ui->in1, ui->in2})
        w->setFont(numbers);
    const QFont signs = pixelFont(QStringLiteral("Comic Sans MS"), 21);
    ui->sg1->setFont(signs);
    ui->sg2->setFont(signs);
    const QFont equals = pixelFont(QStringLiteral("Comic Sans MS"), 19);
    for (QWidget* w : std::initializer_list<QWidget*>{ui->Label1, ui->Label2, ui->fn2})
        w->setFont(equals);
    const QFont calculatorSigns = platform::smallSignFont(font());
    ui->Button1->setFont(calculatorSigns);
    ui->Button2->setFont(calculatorSigns);
}

// Qt sizes the client area; the window is designed by its outer size. The
// frame is known only once the window manager has framed the window, which
// is reported as a move.
void TForm1::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    fitOuterSize();
}

void TForm1::fitOuterSize()
{
    if (outerSizeFitted || !windowHandle())
        return;
    const QMargins frame = windowHandle()->frameMargins();
    if (frame.isNull())
        return;
    outerSizeFitted = true;
    placeOnScreen(designedPosition);
    // A screen that changes (a projector plugged in or out) or another screen
    // the window is moved to places it again, from where it stands.
    connect(windowHandle(), &QWindow::screenChanged, this, [this](QScreen* screen) {
        followScreen(screen);
        placeOnScreen(pos());
    });
    followScreen(windowHandle()->screen());
}

void TForm1::followScreen(QScreen* screen)
{
    disconnect(screenWatch);
    if (screen)
        screenWatch = connect(screen, &QScreen::availableGeometryChanged, this, [this] { placeOnScreen(pos()); });
}

// The outer size and the place, where they fit the screen; else the least
// change that puts the whole window on it. The controls keep their places in
// the window, which is only ever cut on the right or at the bottom.
void TForm1::placeOnScreen(QPoint from)
{
    const QMargins frame = windowHandle()->frameMargins();
    const QRect placed = platform::placedOnScreen(QRect(from, outerSize), screen()->availableGeometry());
    move(placed.topLeft());
    resize(placed.size().shrunkBy(frame));
}

// Qt hands the focus of a control it hides on to the next tab stop, at once
// or when the window is next activated (after a box), so that a key typed
// next could land in an answer box. The focus goes to the window itself
// instead, as the program moves no focus on its own: a typed key then
// changes no box. The hide event comes before Qt moves the focus.
bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide && !event->spontaneous() && watched == focusWidget())
        setFocus(Qt::OtherFocusReason);
    return QWidget::eventFilter(watched, event);
}

void TForm1::FormCreate()
{
    platform::guard([] { exercise::seed(); });
}

void TForm1::demarrerClick()
{
    platform::guard([] {
        exercise::newExercise();
        hideLines();
        showExpression();
        offerSigns();
    });
}

void TForm1::sg1Click()
{
    platform::guard([] { chooseFirst(1); });
}

void TForm1::sg2Click()
{
    platform::guard([] { chooseFirst(2); });
}

void TForm1::validClick()
{
    platform::guard([this] {
        if (ui->valid->y() != line1Top) {
            const auto verdict = exercise::checkLine2(ui->fn4->text().toStdString());
            platform::showMessage(fromUtf8(verdict.message));
            if (verdict.outcome == exercise::Outcome::accepted) {
                ui->valid->hide();
                ui->annonce->exerciseDone(ui->fn4->text());
            }
            return;
        }
        const auto verdict = exercise::checkLine1(ui->fn1->text().toStdString(), ui->fn2->text().toStdString(),
                                                  ui->fn3->text().toStdString());
        if (verdict.outcome == exercise::Outcome::accepted)
            showLine2(true);
        else
            platform::showMessage(fromUtf8(verdict.message));
    });
}

void TForm1::Button1Click()
{
    platform::guard([this] {
        calcOp = exercise::Op::mul;
        // Nothing on screen shows the choice; a screen reader tells it.
        ui->annonce->operationChosen(ui->Button1->text());
    });
}

void TForm1::Button2Click()
{
    platform::guard([this] {
        calcOp = exercise::Op::div;
        ui->annonce->operationChosen(ui->Button2->text());
    });
}

void TForm1::Button3Click()
{
    platform::guard([this] {
        if (const auto text =
                calculatorResult(ui->in1->text(), ui->in2->text(), calcOp, ui->res->text().toStdString())) {
            setLabelText(ui->res, *text);
            // Said even when the text stays the same: the pupil asked for it.
            ui->annonce->resultShown(ui->res->text());
        } else {
            // Nothing shows; a screen reader tells which number is missing.
            ui->annonce->numberMissing(ui->in1->text().isEmpty());
        }
    });
}

void TForm1::Button4Click()
{
    platform::guard([this] {
        // QTimer::start would restart a running countdown.
        if (!Timer1.isActive())
            Timer1.start();
        ui->Label5->show();
        // Said again on each click, so that it can be heard again while it shows.
        ui->annonce->reminderShown(ui->Label5->text());
    });
}

void TForm1::Button5Click()
{
    platform::guard([this] { close(); });
}

void TForm1::Timer1Timer()
{
    platform::guard([this] {
        Timer1.stop();
        ui->Label5->hide();
        ui->annonce->reminderHidden();
    });
}

std::optional<std::string> calculatorResult(const QString& left, const QString& right, exercise::Op op,
                                            std::string shown)
{
    if (left.isEmpty() || right.isEmpty())
        return std::nullopt;
    // The right operand is converted first, so its error is the one reported.
    const std::int32_t y = platform::strToInt(right.toStdString());
    const std::int32_t x = platform::strToInt(left.toStdString());
    exercise::calcText(x, y, op, shown);
    return shown;
}

void showLine1(bool visible)
{
    Ui::TForm1& ui = *Form1->ui;
    ui.Label1->setVisible(visible);
    ui.fn1->setVisible(visible);
    empty(ui.fn1);
    ui.fn2->setVisible(visible);
    empty(ui.fn2);
    ui.fn3->setVisible(visible);
    empty(ui.fn3);
    ui.valid->setVisible(visible);
    ui.consigne->setVisible(!visible);
    if (visible) {
        ui.valid->move(ui.valid->x(), line1Top);
        ui.annonce->line1Opened();
    }
}

void showLine2(bool visible)
{
    Ui::TForm1& ui = *Form1->ui;
    ui.Label2->setVisible(visible);
    ui.fn4->setVisible(visible);
    empty(ui.fn4);
    if (visible) {
        ui.valid->move(ui.valid->x(), line2Top);
        ui.annonce->line2Opened(ui.fn1->text(), ui.fn2->text(), ui.fn3->text());
    }
}

void hideLines()
{
    showLine1(false);
    showLine2(false);
}

void showExpression()
{
    Ui::TForm1& ui = *Form1->ui;
    const exercise::ExpressionTexts texts = exercise::expressionTexts();
    scratch = texts[0];
    setLabelText(ui.nb1, scratch);
    placeAfter(ui.sg1, ui.nb1);
    setLabelText(ui.sg1, texts[1]);
    placeAfter(ui.nb2, ui.sg1);
    scratch = texts[2];
    setLabelText(ui.nb2, scratch);
    placeAfter(ui.sg2, ui.nb2);
    setLabelText(ui.sg2, texts[3]);
    placeAfter(ui.nb3, ui.sg2);
    scratch = texts[4];
    setLabelText(ui.nb3, scratch);
    ui.consigne->show();
    ui.annonce->expressionShown(texts, ui.consigne->text());
}

}  // namespace jeu
