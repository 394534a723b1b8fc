/*
 * Builds the dialog that lists a company's count postings for a period and prints or exports them.
 * OK runs Consultar, which checks both dates, reads the rows into m_itens and copies them as text
 * into DBGrid1. Printing works from m_itens while the export works from the grid's model, so the
 * two have to be filled and emptied together. Errors raised while the companies are read, the
 * query runs or the report is built are shown as a message, and the dialog stays open.
 */
#include "stock/forms/TF_ConsInventariado.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/report/DisplayList.h"
#include "core/report/Report.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/TStyles.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "stock/forms/CamposDoEstoque.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::stock {

TF_ConsInventariado::TF_ConsInventariado(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"F_ConsInventariado"_s);
    setWindowTitle(u"Relatório Inventariado"_s);
    FundoDoTema(this, contexto);
    auto *v = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(u"Empresa"_s, this));
    cbemp = Nomeado<QComboBox>(this, "cbemp");
    topo->addWidget(cbemp);
    topo->addWidget(new QLabel(u"Período"_s, this));
    ini = Nomeado<QLineEdit>(this, "ini");
    topo->addWidget(ini);
    topo->addWidget(new QLabel(u"até"_s, this));
    fin = Nomeado<QLineEdit>(this, "fin");
    topo->addWidget(fin);
    for (QLineEdit *d : {ini, fin})
        d->setInputMask(u"99/99/9999"_s);
    ui::TeclasDaTela::de(this).enterAvanca({cbemp, ini, fin});
    BitBtn1 = BotaoNaBarra(this, topo, "BitBtn1", u"OK"_s);
    topo->addStretch();
    v->addLayout(topo);
    DBGrid1 = GradeDeLeitura(this, "DBGrid1", {u"Data"_s, u"Código"_s, u"Descrição"_s, u"Saldo Ant"_s, u"Qtde"_s,
                                               u"ST"_s, u"Saldo dia"_s, u"Usuário"_s});
    v->addWidget(DBGrid1, 1);
    auto *b = new QHBoxLayout;
    b->addStretch();
    BitBtn3 = BotaoNaBarra(this, b, "BitBtn3", u"Imprimir"_s);
    BitBtn4 = BotaoNaBarra(this, b, "BitBtn4", u"Excel"_s);
    BitBtn2 = BotaoNaBarra(this, b, "BitBtn2", u"Fechar"_s);
    v->addLayout(b);
    AplicaEstiloNasGrades(this);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Consultar(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { Imprimir(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { Excel(); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    PeriodoDeHoje(contexto, ini, fin);
    // An exception leaving the constructor would undo the whole dialog, so a failed read of the
    // companies becomes a message and the window still opens.
    try {
        CodigosDasEmpresas(contexto.DM().Conexao(), cbemp);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // With no company read, index -1 leaves the box without a current entry; its text is then
    // empty and toInt() turns it into company 0.
    cbemp->setCurrentIndex(cbemp->count() > 0 ? 0 : -1);
}

void TF_ConsInventariado::Consultar()
{
    // The old result goes first, so a refused date or a failed query leaves both the list and the
    // grid empty instead of showing the previous period.
    m_itens.clear();
    DBGrid1->setRowCount(0);
    const QDate inicio = QDate::fromString(ini->text().trimmed(), u"dd/MM/yyyy"_s);
    const QDate fim = QDate::fromString(fin->text().trimmed(), u"dd/MM/yyyy"_s);
    // The start date is checked first, and the first bad one gets the message and the focus. The
    // mask only fixes where digits go: 31/02 can be typed, and is caught here as an invalid QDate.
    for (auto [d, e] : {std::pair{inicio, ini}, std::pair{fim, fin}})
        if (!d.isValid()) {
            MensagemOK(u"'%1' não é uma data válida."_s.arg(e->text()));
            e->setFocus();
            return;
        }
    try {
        m_itens = ItensInventariados(m_contexto.DM().Conexao(), cbemp->currentText().toInt(), inicio, fim);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    DBGrid1->setRowCount(int(m_itens.size()));
    for (int i = 0; i < m_itens.size(); ++i) {
        const ItemInventariado &x = m_itens.at(i);
        // The cells follow the order of the titles given to DBGrid1 in the constructor; Excel()
        // addresses the same eight columns by position, 0 to 7.
        const QStringList celulas{x.data.toString(u"dd/MM/yyyy"_s), QString::number(x.cditem), x.deitem,
                                  x.saldoAnterior.toString(2, true), x.qtde.toString(2, true), x.st,
                                  x.saldoDoDia().toString(2, true), x.codusu};
        for (int c = 0; c < celulas.size(); ++c)
            DBGrid1->setItem(i, c, new QTableWidgetItem(celulas.at(c)));
    }
}

void TF_ConsInventariado::Imprimir()
{
    try {
        // Prints the rows of the last query without querying again; before the first one, m_itens
        // is simply empty.
        m_contexto.Dialogos().Visualizar(
            RelatorioDosItensInventariados(m_itens, cbemp->currentText().toInt(), m_contexto.Relogio().now())->build(),
            u"Relatório..."_s);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TF_ConsInventariado::Excel()
{
    m_contexto.Dialogos().ExportarDados(*DBGrid1->model(), {0, 1, 2, 3, 4, 5, 6, 7});
}


} // namespace vx::stock
