/*
 * Asks the customer for a mark from 1 to 5 on the service of one sale and stores it. The sale, its
 * company and the salesperson must be set before FormShow, which shows them and clears the mark. A
 * digit key goes through Escolher into vtd, and SpeedButton1Click saves that value. The same
 * button then closes the window, its caption telling which of the two steps is due.
 */
#include "sales/forms/TF_AvalAtend.h"

#include "sales/counter/FechamentoDaVenda.h"

#include "sales/cash/ListasDasVendas.h"

#include "core/db/Session.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vx::sales {

TF_AvalAtend::TF_AvalAtend(Session &session, QWidget *parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("F_AvalAtend"));
    setWindowTitle(QStringLiteral("Avaliação do Atendimento"));
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(new QLabel(QStringLiteral("Olá, você pode me contar como foi o seu atendimento?"), this));
    auto *cab = new QHBoxLayout;
    lbconsultor = new QLabel(this);
    lbconsultor->setObjectName(QStringLiteral("lbconsultor"));
    lbvenda = new QLabel(this);
    lbvenda->setObjectName(QStringLiteral("lbvenda"));
    cab->addWidget(new QLabel(QStringLiteral("Consultor:"), this));
    cab->addWidget(lbconsultor);
    cab->addWidget(new QLabel(QStringLiteral("Pré-Venda Nr:"), this));
    cab->addWidget(lbvenda);
    raiz->addLayout(cab);
    // Labels and object names pair by position, and index i stands for mark i + 1, which Escolher
    // relies on.
    const char *rotulos[] = {"1 - Ruim", "2 - Regular", "3 - Bom", "4 - Muito bom", "5 - Excelente"};
    const char *nomes[] = {"RbtRuim", "RbtRegular", "RbtBom", "RbtMuitoBom", "RbtExcelente"};
    auto *linha = new QHBoxLayout;
    for (int i = 0; i < 5; ++i) {
        notas[i] = new QRadioButton(QString::fromUtf8(rotulos[i]), this);
        notas[i]->setObjectName(QString::fromLatin1(nomes[i]));
        linha->addWidget(notas[i]);
    }
    raiz->addLayout(linha);
    SpeedButton1 = new QPushButton(QStringLiteral("Confirmar"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    // Without auto-default the button leaves Enter to the dialog, where keyPressEvent handles it.
    SpeedButton1->setAutoDefault(false);
    raiz->addWidget(SpeedButton1);
    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto *obrigado = new QVBoxLayout(Panel2);
    obrigado->addWidget(new QLabel(QStringLiteral("Estamos felizes por sua avaliação, obrigado. "), Panel2));
    obrigado->addWidget(new QLabel(QStringLiteral("Esperamos que você volte sempre!"), Panel2));
    raiz->addWidget(Panel2);
    Panel2->hide();
    connect(SpeedButton1, &QPushButton::clicked, this, &TF_AvalAtend::SpeedButton1Click);
}

void TF_AvalAtend::FormShow()
{
    vtd = 0;
    Panel2->hide();
    lbconsultor->setText(ListasDasVendas(m_session).NomeDoVendedor(cdven));
    lbvenda->setText(QString::number(nrven));
}

// Marks outside 1 to 5 are ignored, which also protects the array index: mark 4 ticks notas[3].
void TF_AvalAtend::Escolher(int nota)
{
    if (nota < 1 || nota > 5)
        return;
    vtd = nota;
    notas[nota - 1]->setChecked(true);
    notas[nota - 1]->setFocus();
}

void TF_AvalAtend::SpeedButton1Click()
{
    // The caption is the window's state: any text other than this one means the mark is already
    // stored, so the click closes instead of saving twice. Changing the caption here or in the
    // constructor means changing both.
    if (SpeedButton1->text() != u"Confirmar") {
        accept();
        return;
    }
    try {
        GravarAvaliacaoDoAtendimento(m_session, nrven, empven, cdven, vtd, QDateTime::currentDateTime());
    } catch (const Error &e) {
        // The caption is still the first one after a failure, so another press tries the saving
        // again.
        MensagemOK(e.message());
        return;
    }
    SpeedButton1->setText(QStringLiteral("Fechar"));
    Panel2->show();
}

// Lets the window be used from the keyboard alone. The digit key codes are consecutive, so Key_3
// minus Key_0 gives mark 3. Enter does the button's current step, and other keys go to QDialog,
// where Esc closes the window.
void TF_AvalAtend::keyPressEvent(QKeyEvent *e)
{
    const int k = e->key();
    if (k >= Qt::Key_1 && k <= Qt::Key_5) {
        Escolher(k - Qt::Key_0);
        return;
    }
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        SpeedButton1Click();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace vx::sales
