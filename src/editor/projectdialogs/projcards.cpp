#include "editor/projectdialogs/projcards.h"

#include "editor/document/carddocument.h"

#include "framework/dialogs/dialogkeys.h"
#include "framework/dialogs/dialogtools.h"
#include "framework/core/framework.h"
#include "framework/windows/menubar.h"
#include "framework/controls/numberfield.h"
#include "framework/core/numbers.h"
#include "framework/core/textvalue.h"
#include "model/project/generalmethods.h"
#include "model/project/projectdocument.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int32_t maximumCards = 65535;
}

ProjCards::ProjCards(CardDocument& document)
    : Window(FrameKind::Sheet)
    , document_(&document)
{
    setWindowTitle(QStringLiteral("Project Cards"));
    auto* content = new QWidget(this);
    content->setFixedSize(287, 143);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(content);

    PlainText = new QLabel(QStringLiteral("Cards in this project:"), content);
    PlainText->setGeometry(20, 14, 132, 20);
    PlainText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    EditField1 = new NumberField(content);
    EditField1->setGeometry(164, 14, 103, 22);
    EditField1->setMaxLength(5);
    PushButton1 = new QPushButton(QStringLiteral("OK"), content);
    PushButton1->setGeometry(198, 103, 69, 20);
    PushButton1->setDefault(true);
    PushButton2 = new QPushButton(QStringLiteral("Cancel"), content);
    PushButton2->setGeometry(117, 103, 69, 20);
    PushButton2->setAutoDefault(false);
    StaticText1 = new QLabel(QStringLiteral("Decreasing the number of cards in the project will cause all of the cards "
                                            "numbered higher to be erased permanently."),
                             content);
    StaticText1->setGeometry(20, 46, 247, 40);
    StaticText1->setWordWrap(true);
    QFont small = StaticText1->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    StaticText1->setFont(small);
    setTabOrder(EditField1, PushButton1);
    setTabOrder(PushButton1, PushButton2);

    if (MenuBar* bar = MenuBar::application())
        bar->installKeysOn(this);
    connect(PushButton1, &QPushButton::clicked, this, [this] { Framework::guard([this] { PushButton1_Action(); }); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { Framework::guard([this] { PushButton2_Action(); }); });
}

void ProjCards::Open()
{
    if (const CardDocument* document = document_)
        EditField1->setText(QString::number(document->project()->Settings.numcards));
    EditField1->setFocus();
}

void ProjCards::Show(WindowSlot<ProjCards>& slot, CardDocument& document)
{
    ProjCards* dialog = slot.open(document);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    dialog->EditField1->setFocus();
}

void ProjCards::keyPressEvent(QKeyEvent* event)
{
    if (!DialogKeys::press(event, PushButton1, PushButton2))
        Window::keyPressEvent(event);
}

void ProjCards::PushButton2_Action()
{
    close();
}

void ProjCards::PushButton1_Action()
{
    CardDocument* document = document_;
    if (!document || !document->project())
        return;
    // The editor and its project stay while the yields below run.
    const Window::Hold editorBusy(document->shower());
    const ProjectPtr changing = document->project();
    Project& project = *changing;
    // A number typed with a fraction counts as its whole part.
    const int32_t v = Numbers::toInt32(TextValue::Val(EditField1->text()));
    const int32_t n = project.Settings.numcards;
    if (v > maximumCards) {
        DialogTools::FatalVerbose(
            QStringLiteral("You may not have more than %1 cards in your project.").arg(maximumCards),
            QStringLiteral("Change the number of cards to a smaller value and try again."));
        return;
    }
    if (v < 1) {
        DialogTools::FatalVerbose(QStringLiteral("You must have at least one card in your project."),
                                  QStringLiteral("Change the number of cards to at least one and try again."));
        return;
    }
    // The text being edited belongs to the card on show, which is shown again below.
    document->SaveTextData();
    if (v < n) {
        const QString answer = DialogTools::CautionAsk(
            QStringLiteral("Are you sure you want to remove cards %1 through %2 from your project?").arg(v + 1).arg(n),
            QStringLiteral("These cards will be removed permanently."), QStringLiteral("Cancel"),
            QStringLiteral("OK"));
        if (answer != QLatin1String("OK"))
            return;
        if (v < document->cardNumber())
            document->GoToCard(1);
        while (project.Cards.count() > v) {
            project.Cards.resize(project.Cards.count() - 1);
            Framework::yield();
        }
        document->SetAltered(true);
    } else if (v > n) {
        for (int32_t d = n + 1; d <= v; ++d) {
            auto card = std::make_shared<QVCard>();
            GeneralMethods::InitCard(project, *card);
            project.Cards.append(std::move(card));
            Framework::yield();
        }
        document->SetAltered(true);
    }
    project.Settings.numcards = v;
    document->GoToCard(document->cardNumber());
    if (v != n && document_)
        document->projectDocument().announceCards();
    close();
}
