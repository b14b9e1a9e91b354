/*
 * Builds and runs the prompt window for one question. askText and askChoice create a window, fill
 * it with the matching setup method and hand it to runModal, which waits, reads the answer and
 * deletes the window. The buttons and the keyboard both end in finish(), which records the outcome
 * in didit and hides the window. Since didit starts out false, a window closed in another way
 * counts as cancelled.
 */
#include "framework/dialogs/prompter.h"

#include "framework/core/cursorservices.h"
#include "framework/dialogs/dialogkeys.h"
#include "framework/graphics/graphics.h"
#include "framework/graphics/iconservices.h"
#include "framework/windows/menubar.h"
#include "framework/core/modalloop.h"
#include "framework/controls/numberfield.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Shared by the image, the drawing call and Canvas1, so the icon fills its label without scaling.
constexpr int iconEdge = 64;

// Returns the control in its own type, so it can be created, placed and stored in one statement.
template <class Control>
Control* place(Control* control, const char* name, int left, int top, int width, int height)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(left, top, width, height);
    return control;
}

QPixmap noteIcon()
{
    QImage image(iconEdge, iconEdge, QImage::Format_ARGB32);
    // A QImage made from a size starts with undefined pixels, so it must be cleared before the
    // icon is drawn over it.
    image.fill(Qt::transparent);
    Graphics g(image);
    IconServices::DrawIconToGraphics(IconServices::GetIconRef(QStringLiteral("MACS"), QStringLiteral("note")),
                                     g, 0, 0, iconEdge, true, false);
    return QPixmap::fromImage(image);
}

// Shows the prompt and waits; the window is gone afterwards.
template <class Answer>
std::optional<Answer> runModal(Prompter* prompt, Answer (Prompter::*answer)() const)
{
    // Guards against the window being deleted while the modal loop runs: the pointer then turns
    // null, the result stays empty and the delete below does nothing.
    QPointer<Prompter> guard(prompt);
    {
        // The inner block ends this scope as soon as the loop returns, before the answer is read.
        CursorServices::ModalScope noWaitCursor;
        ModalLoop::run(prompt);
    }
    std::optional<Answer> result;
    // The answer must be read before the delete, because it comes from the window's own controls.
    if (guard && guard->didit)
        result = (guard->*answer)();
    delete guard.data();
    return result;
}
}

Prompter::Prompter() : Window(FrameKind::MovableModal)
{
    // A title bar with a close box; no minimise or zoom.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The controls sit at fixed positions in a content widget of fixed size. The layout holds just
    // that widget, and SetFixedSize ties the window to it, so the author cannot resize the prompt.
    auto* content = new QWidget(this);
    content->setFixedSize(428, 127);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(content);

    Prompt = place(new QLabel(content), "Prompt", 104, 16, 300, 32);
    Prompt->setWordWrap(true);
    Prompt->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The field is one pixel taller than laid out, as it opens.
    EditField1 = place(new NumberField(content), "EditField1", 104, 55, 300, 23);
    // Shares the place of EditField1; setupChoice swaps which of the two is visible.
    PopupMenu1 = place(new QComboBox(content), "PopupMenu1", 104, 55, 300, 22);
    PopupMenu1->hide();
    // OK ends at 335 + 69 = 404, the same right edge as the field at 104 + 300. Cancel ends at 254
    // + 69 = 323, which leaves a gap of 12.
    PushButton1 = place(new QPushButton(QStringLiteral("OK"), content), "PushButton1", 335, 87, 69, 20);
    PushButton1->setDefault(true);
    PushButton2 = place(new QPushButton(QStringLiteral("Cancel"), content), "PushButton2", 254, 87, 69, 20);
    Canvas1 = place(new QLabel(content), "Canvas1", 28, 16, iconEdge, iconEdge);
    Canvas1->setPixmap(noteIcon());
    // One chain serves both kinds of prompt, as Qt passes over hidden widgets when tabbing.
    setTabOrder(PopupMenu1, EditField1);
    setTabOrder(EditField1, PushButton1);
    setTabOrder(PushButton1, PushButton2);

    connect(PushButton1, &QPushButton::clicked, this, [this] { finish(true); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { finish(false); });

    // A source that is set but returns nullptr means no menu bar; it does not fall back to the
    // application's.
    MenuBar* bar = menuBarSource ? menuBarSource() : MenuBar::application();
    if (bar)
        bar->installKeysOn(this);
}

void Prompter::setupText(const QString& message, const QString& defaultValue, const QString& title,
                         int maximumLength, bool numbersOnly)
{
    EditField1->NumberMode = numbersOnly;
    setWindowTitle(title);
    Prompt->setText(message);
    EditField1->setText(defaultValue);
    if (maximumLength > 0)
        EditField1->setMaxLength(maximumLength);
    // Selected after the text is set, so that the first typed character replaces the whole
    // default.
    EditField1->SelectAllText();
    EditField1->setFocus();
}

void Prompter::setupChoice(const QString& message, const QString& title, const QStringList& choices,
                           int initialChoice)
{
    EditField1->hide();
    PopupMenu1->show();
    Prompt->setText(message);
    setWindowTitle(title);
    PopupMenu1->addItems(choices);
    // Converts from rows counted from 1 and clamps: with three choices, 0 gives index 0 and 9
    // gives index 2. The qMax keeps the upper bound from falling to -1 for an empty list, since
    // qBound needs a range that is not reversed.
    PopupMenu1->setCurrentIndex(qBound(0, initialChoice - 1, qMax(0, int(choices.size()) - 1)));
    PopupMenu1->setFocus();
}

QString Prompter::answerText() const
{
    return EditField1->text();
}

int Prompter::answerChoice() const
{
    return PopupMenu1->currentIndex() + 1;
}

std::optional<QString> Prompter::askText(const QString& message, const QString& defaultValue,
                                         const QString& title, int maximumLength, bool numbersOnly)
{
    // Allocated on the heap because runModal deletes it.
    auto* prompt = new Prompter;
    prompt->setupText(message, defaultValue, title, maximumLength, numbersOnly);
    return runModal(prompt, &Prompter::answerText);
}

std::optional<int> Prompter::askChoice(const QString& message, const QString& title,
                                       const QStringList& choices, int initialChoice)
{
    auto* prompt = new Prompter;
    prompt->setupChoice(message, title, choices, initialChoice);
    return runModal(prompt, &Prompter::answerChoice);
}

void Prompter::keyPressEvent(QKeyEvent* event)
{
    // Keys reach this handler when the focused control has not used them up; those that press no
    // button go on to Window.
    if (!DialogKeys::press(event, PushButton1, PushButton2))
        Window::keyPressEvent(event);
}

void Prompter::finish(bool ok)
{
    didit = ok;
    hide();
}
