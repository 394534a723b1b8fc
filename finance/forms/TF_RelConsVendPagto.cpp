/*
 * Collects a company, a salesperson and a period, then previews or exports the payment totals they
 * select. Opening the window fills the companies and then the salespeople, and a later change of
 * company fills the salespeople again. Both output buttons go through consultar, which reads the
 * filters afresh on each click and reports its own errors, so the handlers just stop when it
 * returns nothing.
 */
#include "finance/forms/TF_RelConsVendPagto.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/report/Report.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "finance/forms/ComponentesDaFinanca.h"
#include "finance/receivables/ListasDaFinanca.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

TF_RelConsVendPagto::TF_RelConsVendPagto(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"TF_RelConsVendPagto"_s);
    // After the program's name, as the menu's report screens are captioned.
    setWindowTitle(contexto.NomeDoSistema() + u" Relatório Vendedor/Tipo Pagamento"_s);
    cbemp = Combo(this, "cbemp");
    cbemp->addItem(u"< Todas >"_s, 0);
    cbven = Combo(this, "cbven");
    cbven->addItem(u"< Todos >"_s, 0);
    QHBoxLayout *periodo = PeriodoDeHoje(this, contexto, ini, fin);
    BitBtn1 = Botao(this, "BitBtn1", u"Visualizar"_s);
    BitBtn3 = Botao(this, "BitBtn3", u"Excel"_s);
    BitBtn2 = Botao(this, "BitBtn2", u"Fechar"_s);

    auto *f = new QFormLayout;
    f->addRow(u"Empresa"_s, cbemp);
    f->addRow(u"Vendedor"_s, cbven);
    f->addRow(u"De"_s, periodo);
    auto *b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(BitBtn1);
    b->addWidget(BitBtn3);
    b->addWidget(BitBtn2);
    auto *l = new QVBoxLayout(this);
    l->addLayout(f);
    l->addLayout(b);
    ui::TeclasDaTela::de(this).enterAvanca({cbemp, cbven, ini, fin});
    // Filling cbemp can itself change the current index, so until showEvent sets m_mostrado the
    // signal is ignored and no salespeople are queried for a half-filled list.
    connect(cbemp, &QComboBox::currentIndexChanged, this, [this] {
        if (m_mostrado)
            EncherVendedores();
    });
    connect(BitBtn1, &QPushButton::clicked, this, &TF_RelConsVendPagto::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TF_RelConsVendPagto::BitBtn3Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TF_RelConsVendPagto::~TF_RelConsVendPagto()
{
    // Called while this object is still whole: the combo boxes are children and are deleted later,
    // by the base destructor, when this class's members are already gone.
    DesligarCaixas(this);
}

void TF_RelConsVendPagto::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!ui::AberturaDaJanela(e) || m_mostrado)
        return;
    try {
        // The order matters: companies are filled first, then m_mostrado opens the way for the
        // index signal, then the salespeople are loaded once by hand. If the company list throws,
        // m_mostrado stays false and a later opening can try again.
        EncherComboComCodigo(cbemp, ListasDaFinanca(m_contexto.DM().Conexao()).ApelidosDasEmpresas(true),
                             u"< Todas >"_s, 5);
        m_mostrado = true;
        EncherVendedores();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Also runs from a signal, so it catches Error here instead of letting an exception travel through
// Qt's event dispatch.
void TF_RelConsVendPagto::EncherVendedores()
{
    try {
        const std::optional<int> empresa = CodigoEscolhido(cbemp);
        const ListasDaFinanca listas(m_contexto.DM().Conexao());
        // With a company chosen the list is narrowed to it and the comNome flag is set; without
        // one a default filter is used. Both lists are ordered by code.
        EncherComboComCodigo(cbven,
                             empresa
                                 ? listas.Vendedores({.comNome = true, .empresa = *empresa}, OrdemDaLista::PorCodigo)
                                 : listas.Vendedores({}, OrdemDaLista::PorCodigo),
                             u"< Todos >"_s);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// An empty list and nullopt differ: no rows for the period is a valid result that still reaches
// the preview or the export, while nullopt means the user has already seen a message.
std::optional<QList<FaturamentoDoVendedor>> TF_RelConsVendPagto::consultar()
{
    try {
        FiltroDoFaturamentoPorVendedor f;
        const std::optional<QDate> de = LerData(ini->text(), u"De"_s);
        const std::optional<QDate> ate = LerData(fin->text(), u"até"_s);
        // A missing date is raised as an Error so that it takes the same path as a failed read or
        // query: with only the first date given, the message appears and no query runs.
        if (!de || !ate)
            throw Error(u"Informe as duas datas do período."_s);
        f.de = *de;
        f.ate = *ate;
        // Both codes are optional and go to the query as they are, with no value when
        // CodigoEscolhido finds no code.
        f.cdemp = CodigoEscolhido(cbemp);
        f.vendedor = CodigoEscolhido(cbven);
        return FaturamentoPorVendedorETipo(m_contexto.DM().Conexao(), f);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return std::nullopt;
    }
}

void TF_RelConsVendPagto::BitBtn1Click()
{
    const auto linhas = consultar();
    if (!linhas)
        return;
    try {
        // The heading takes the period and company from the widgets' text, not from the parsed
        // filter, so it reads as the screen does.
        m_contexto.Dialogos().Visualizar(RelatorioDoFaturamentoPorVendedor(*linhas, ini->text() + u" - "_s + fin->text(),
                                                                           cbemp->currentText(),
                                                                           m_contexto.Relogio().now())
                                             ->build(),
                                         u"Relatório..."_s);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TF_RelConsVendPagto::BitBtn3Click()
{
    const auto linhas = consultar();
    if (!linhas)
        return;
    // The model owns the items appended to it, and both are freed when this method returns.
    QStandardItemModel dados;
    dados.setHorizontalHeaderLabels({u"Vendedor"_s, u"Tipo"_s, u"Total"_s, u"Qtde"_s});
    // Each row must keep the order of the header labels. Totals and quantities go in as text, the
    // totals with two decimals.
    for (const FaturamentoDoVendedor &l : *linhas)
        dados.appendRow({new QStandardItem(l.grupo), new QStandardItem(l.tipo),
                         new QStandardItem(l.total.toString(2)), new QStandardItem(QString::number(l.quantidade))});
    m_contexto.Dialogos().ExportarDados(dados, {0, 1, 2, 3});
}

} // namespace vx::finance::forms
