#include "framework/core/cancelchord.h"
#include "framework/windows/window.h"
#include "support/eventually.h"
#include "support/xinput.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextEdit>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {
struct TextControl {
    const char* kind;
    std::function<QWidget*(QWidget*)> make;
    std::function<QString(QWidget*)> text;
};

template <class Control>
TextControl plain(const char* kind)
{
    return {kind, [](QWidget* parent) { return new Control(parent); },
            [](QWidget* control) {
                if constexpr (std::is_same_v<Control, QLineEdit>)
                    return static_cast<QLineEdit*>(control)->text();
                else
                    return static_cast<Control*>(control)->toPlainText();
            }};
}

// Presses the chord on the X server, then "x", and waits until the "x" arrived.
bool pressChordThenX(QWidget* control, const std::function<QString(QWidget*)>& text)
{
    const qsizetype typed = text(control).count(QLatin1Char('x'));
    return XInput::xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("20"),
                            QStringLiteral("ctrl+alt+period"), QStringLiteral("x")})
           && eventually([&] { return text(control).count(QLatin1Char('x')) > typed; });
}
}

// Ctrl+Alt+. pressed on the X server into Qt's own text controls, as the
// editor's dialogs and windows use them: with nobody listening nothing takes
// the chord and it types nothing; a listener hears it once, and with a
// shortcut of the window there, the shortcut takes it; still nothing is typed.
TEST(CancelChordOnX, NoTextControlTypesTheChord)
{
    const TextControl controls[] = {
        plain<QLineEdit>("line edit"),
        plain<QTextEdit>("rich text area"),
        plain<QPlainTextEdit>("plain text area"),
        {"editable combo box",
         [](QWidget* parent) {
             auto* combo = new QComboBox(parent);
             combo->setEditable(true);
             return combo;
         },
         [](QWidget* control) { return static_cast<QComboBox*>(control)->currentText(); }},
    };
    for (const TextControl& made : controls) {
        SCOPED_TRACE(made.kind);
        Window window(Window::FrameKind::Document);
        auto* layout = new QVBoxLayout(&window);
        QWidget* control = made.make(&window);
        layout->addWidget(control);
        window.resize(300, 200);
        window.show();
        ASSERT_TRUE(exposed(&window));
        ASSERT_TRUE(XInput::focus(QString::number(window.winId())));
        control->setFocus();
        ASSERT_TRUE(eventually([&] { return control->hasFocus(); }));

        ASSERT_TRUE(pressChordThenX(control, made.text));
        EXPECT_EQ(made.text(control), QStringLiteral("x"));

        int heard = 0;
        {
            const CancelChord::Listener listener([&heard] { ++heard; });
            ASSERT_TRUE(pressChordThenX(control, made.text));
        }
        EXPECT_EQ(made.text(control), QStringLiteral("xx"));
        EXPECT_EQ(heard, 1);

        auto* cancel = new QShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Period), &window);
        cancel->setContext(Qt::WindowShortcut);
        int cancels = 0;
        QObject::connect(cancel, &QShortcut::activated, &window, [&cancels] { ++cancels; });
        ASSERT_TRUE(pressChordThenX(control, made.text));
        EXPECT_EQ(made.text(control), QStringLiteral("xxx"));
        EXPECT_EQ(cancels, 1);
    }
}
