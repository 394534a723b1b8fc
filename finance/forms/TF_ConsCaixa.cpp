/*
 * Shows register takings per day, one grid column per kind of payment, and prints the same rows.
 * The first show sets the period and fills the company list; btnConsultarClick turns the boxes
 * into a FiltroDaMovimentacao and runs the query. Rows, filter and headings are stored together
 * once that query has succeeded, and BitBtn1Click prints from these stored values, not from the
 * boxes. An Error raised in either button's handler ends in a message, and the rows listed before
 * stay.
 */
#include "finance/forms/TF_ConsCaixa.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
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
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

TF_ConsCaixa::TF_ConsCaixa(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"TF_ConsCaixa"_s);
    setWindowTitle(u"Consulta de Movimentação de Caixa"_s);
    ini = CaixaDeData(this, "ini");
    fin = CaixaDeData(this, "fin");
    cbemp = Combo(this, "cbemp");
    edtcaixa = Caixa(this, "edtcaixa", 9);
    btnConsultar = Botao(this, "btnConsultar", u"&Consulta"_s);
    DBGrid1 = Grade(this, "DBGrid1",
                    {u"DATA"_s, u"DINHEIRO"_s, u"PIX"_s, u"C. DEBITO"_s, u"C. CREDITO AV"_s, u"C. CREDITO PC"_s,
                     u"V. PRAZO"_s, u"OUTROS"_s, u"TOTAL"_s});
    SelecaoDaGradeSombreada(DBGrid1);
    lbTotal = Rotulo(this, "lbTotal");
    BitBtn1 = Botao(this, "BitBtn1", u"&Imprimir Relatório"_s);
    btnFechar = Botao(this, "btnFechar", u"&Sair"_s);
    QHBoxLayout *periodo = LinhaDoPeriodo(this, ini, fin);
    auto *f = new QFormLayout;
    f->addRow(u"Período:"_s, periodo);
    f->addRow(u"Empresa:"_s, cbemp);
    f->addRow(u"Caixa:"_s, edtcaixa);
    auto *b = new QHBoxLayout;
    b->addWidget(lbTotal);
    b->addStretch();
    for (QPushButton *x : {btnConsultar, BitBtn1, btnFechar})
        b->addWidget(x);
    MontarEmColuna(this, {f, DBGrid1, b});
    ui::TeclasDaTela::de(this).enterAvanca({ini, fin, cbemp, edtcaixa});
    connect(btnConsultar, &QPushButton::clicked, this, &TF_ConsCaixa::btnConsultarClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TF_ConsCaixa::BitBtn1Click);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

TF_ConsCaixa::~TF_ConsCaixa()
{
    // The child boxes still exist at this point: the QWidget base deletes them only after this
    // body has run.
    DesligarCaixas(this);
}

void TF_ConsCaixa::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // A dialog can be shown more than once. Without m_mostrado a second show would reset the typed
    // period and append every company again.
    if (!ui::AberturaDaJanela(e) || m_mostrado)
        return;
    m_mostrado = true;
    PeriodoNoDiaDeHoje(m_contexto, ini, fin);
    // The data 0 stands for no company: btnConsultarClick sets f.cdemp only for a value above 0.
    cbemp->addItem(u"<todas>"_s, 0);
    // The code is padded to three digits for display only: code 7 named LOJA reads "007-LOJA",
    // while the entry's data stays the number 7.
    for (const ItemDaLista &e : ListasDaFinanca(m_contexto.DM().Conexao()).ApelidosDasEmpresas())
        cbemp->addItem(u"%1-%2"_s.arg(e.codigo.toInt(), 3, 10, QLatin1Char('0')).arg(e.texto), e.codigo.toInt());
}

void TF_ConsCaixa::btnConsultarClick()
{
    FiltroDaMovimentacao f;
    try {
        const std::optional<QDate> de = LerData(ini->text(), u"Período"_s);
        const std::optional<QDate> ate = LerData(fin->text(), u"até"_s);
        // Both dates are needed because the optionals are dereferenced just below; the throw takes
        // a missing one to the same message as a malformed one.
        if (!de || !ate)
            throw Error(u"Informe o período da consulta."_s);
        f.de = *de;
        f.ate = *ate;
        if (const int cdemp = cbemp->currentData().toInt(); cdemp > 0)
            f.cdemp = cdemp;
        if (const QString c = edtcaixa->text().trimmed(); !c.isEmpty())
            f.codabe = LerInteiro(c, u"Caixa"_s);
        // If this throws, m_dias keeps the rows of the last good query, which are also the ones
        // still in the grid.
        m_dias = MovimentacaoDoCaixa(m_contexto.DM().Conexao(), f);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // Stored only after the query has succeeded, so filter and headings keep describing the rows
    // in m_dias.
    m_filtro = f;
    m_empresaListada = cbemp->currentText();
    m_caixaListado = edtcaixa->text().trimmed();
    DBGrid1->setRowCount(0);
    Currency total;
    for (const DiaDoCaixa &d : m_dias) {
        const int r = DBGrid1->rowCount();
        DBGrid1->insertRow(r);
        // Nine texts in the order of the headings given to DBGrid1 in the constructor; a new
        // column has to be added in both places.
        const QStringList c{d.data.toString(u"dd/MM/yyyy"_s), d.dinheiro.toString(2), d.pix.toString(2),
                            d.debito.toString(2), d.creditoAVista.toString(2), d.creditoParcelado.toString(2),
                            d.prazo.toString(2), d.outros.toString(2), d.total().toString(2)};
        for (int i = 0; i < c.size(); ++i) {
            QTableWidgetItem *item = Celula(c[i]);
            // Alternate rows in light grey.
            if (r % 2 == 1)
                item->setBackground(QColor(0xEF, 0xEF, 0xEF));
            DBGrid1->setItem(r, i, item);
        }
        // Adds the same d.total() that the last column shows, so the label equals the sum of that
        // column.
        total += d.total();
    }
    lbTotal->setText(u"Total: "_s + total.toString(2));
    if (!m_dias.isEmpty())
        DBGrid1->setCurrentCell(0, 0);
}

void TF_ConsCaixa::BitBtn1Click()
{
    // Covers both a dialog that has listed nothing yet and a query that found no rows.
    if (m_dias.isEmpty()) {
        MensagemOK(u"Não há dados para imprimir."_s);
        return;
    }
    try {
        m_contexto.Dialogos().Visualizar(
            RelatorioDaMovimentacao(m_dias, m_filtro, m_empresaListada, m_caixaListado,
                                    m_contexto.EmpresaAtual().LOGONFE(), m_contexto.Relogio().now())
                ->build(),
            u"Relatório..."_s);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

} // namespace vx::finance::forms
