/*
 * Builds a dialog that totals payment-type takings over a period, optionally for one company and
 * one seller, and runs its query and its printing. The OK button turns the boxes into a filter,
 * queries through the menu's connection and keeps the rows in m_linhas, from which the grid and
 * the two total labels are filled. Printing does not query again: it hands those kept rows to the
 * report, so an OK must come first for there to be rows to print. An Error raised in either
 * handler is passed to MensagemDoErro and the dialog stays open.
 */
#include "finance/forms/Tf_ConsFatPgto.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/report/Report.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "finance/forms/ComponentesDaFinanca.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

Tf_ConsFatPgto::Tf_ConsFatPgto(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"Tf_ConsFatPgto"_s);
    // After the program's name, as the menu's report screens are captioned.
    setWindowTitle(contexto.NomeDoSistema() + u" Faturamento Por Tipo Pagto"_s);
    cbemp = Caixa(this, "cbemp", 9);
    Edit1 = Caixa(this, "Edit1", 9);
    grade = Grade(this, "grade",
                  {u"Código"_s, u"Descrição"_s, u"Qtd Lanc"_s, u"Portador"_s, u"Total"_s, u"Tx Adm"_s, u"Total TX"_s});
    Label6 = Rotulo(this, "Label6");
    Label7 = Rotulo(this, "Label7");
    BitBtn1 = Botao(this, "BitBtn1", u"OK"_s);
    BitBtn3 = Botao(this, "BitBtn3", u"Imprimir"_s);
    BitBtn2 = Botao(this, "BitBtn2", u"Fechar"_s);
    F2PesquisaDoCodigo(cbemp, m_contexto, u"t_emp"_s, u"deemp"_s, u"cdemp"_s);
    F2PesquisaDoCodigo(Edit1, m_contexto, u"t_vende"_s, u"deven"_s, u"cdven"_s);
    QHBoxLayout *periodo = PeriodoDeHoje(this, contexto, ini, fin, BitBtn1);
    auto *f = new QFormLayout;
    f->addRow(u"Empresa"_s, cbemp);
    f->addRow(u"Vendedor"_s, Edit1);
    f->addRow(u"Período de"_s, periodo);
    f->addRow(QString(), new QLabel(u"Consulta feita somente para pedidos efetivados pelo caixa recebimento"_s, this));
    auto *totais = new QHBoxLayout;
    totais->addWidget(new QLabel(u"Totais..."_s, this));
    totais->addStretch();
    totais->addWidget(Label6);
    totais->addWidget(Label7);
    MontarEmColuna(this, {f, grade, totais, BotoesADireita({BitBtn3, BitBtn2})});
    // Tab and Enter follow the filters as they are laid out: the period, its
    // "OK", then the grid.
    for (auto [antes, depois] : {std::pair<QWidget *, QWidget *>{Edit1, ini}, {ini, fin}, {fin, BitBtn1},
                                 {BitBtn1, grade}})
        setTabOrder(antes, depois);
    ui::TeclasDaTela::de(this).enterAvanca({cbemp, Edit1, ini, fin});
    connect(BitBtn1, &QPushButton::clicked, this, &Tf_ConsFatPgto::BitBtn1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &Tf_ConsFatPgto::BitBtn3Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

Tf_ConsFatPgto::~Tf_ConsFatPgto()
{
    DesligarCaixas(this);
}

void Tf_ConsFatPgto::BitBtn1Click()
{
    FiltroDoFaturamentoPorTipo f;
    try {
        // The text is trimmed first, so a box holding nothing but spaces counts as blank. A blank
        // company or seller leaves its field of the filter as it was constructed.
        if (const QString t = cbemp->text().trimmed(); !t.isEmpty())
            f.cdemp = LerInteiro(t, u"Empresa"_s);
        if (const QString t = Edit1->text().trimmed(); !t.isEmpty())
            f.vendedor = LerInteiro(t, u"Vendedor"_s);
        f.de = LerData(ini->text(), u"Período de"_s);
        f.ate = LerData(fin->text(), u"até"_s);
        // The last step of the block on purpose: when a box cannot be read or the query fails, the
        // assignment never happens. The former rows then stay both in m_linhas and in the grid, so
        // what is printed still matches what is listed.
        m_linhas = FaturamentoPorTipo(m_contexto.DM().Conexao(), f);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    grade->setRowCount(0);
    Currency total, taxas;
    for (const FaturamentoDoTipo &t : m_linhas) {
        const int r = grade->rowCount();
        grade->insertRow(r);
        const QStringList c{QString::number(t.cdtpg), t.descricao, QString::number(t.lancamentos), t.portador,
                            t.total.toString(2), t.taxaAdm.toString(2), t.totalTaxa().toString(2)};
        for (int i = 0; i < c.size(); ++i)
            grade->setItem(r, i, Celula(c[i]));
        // The totals add the amounts themselves, not the two-decimal texts put in the cells; the
        // fee total adds totalTaxa() of the rows, as the last column shows it.
        total += t.total;
        taxas += t.totalTaxa();
    }
    Label6->setText(total.toString(2));
    Label7->setText(taxas.toString(2));
    // With an empty result there is no cell 0,0 to go to; the labels above then show the totals of
    // no rows at all.
    if (!m_linhas.isEmpty())
        grade->setCurrentCell(0, 0);
}

void Tf_ConsFatPgto::BitBtn3Click()
{
    try {
        m_contexto.Dialogos().Visualizar(
            RelatorioDoFaturamentoPorTipo(m_linhas, ini->text() + u" à "_s + fin->text(), cbemp->text().trimmed(),
                                          m_contexto.Relogio().now())
                ->build(),
            u"Relatório..."_s);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

} // namespace vx::finance::forms
