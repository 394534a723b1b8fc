/*
 * Lets the user pick a cash opening and some filters, then shows its sales map as a PDF or hands
 * it over for export. The chosen opening carries a pair, opening code and company, as its item
 * data; the seller and payment type lists and the final query all read that pair. The first
 * showing fills the lists, and a change of opening fills the two dependent ones again. Both output
 * buttons share one handler and one query, so the report and the export start from the same rows.
 */
#include "finance/forms/Tf_ConsFatCaixa.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/report/Report.h"
#include "core/shell/Autenticador.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/TStyles.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "finance/forms/ComponentesDaFinanca.h"
#include "finance/receivables/ListasDaFinanca.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

Tf_ConsFatCaixa::Tf_ConsFatCaixa(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"Tf_ConsFatCaixa"_s);
    setWindowTitle(u"Caixa - Mapa de Vendas"_s);
    cbcaixa = Combo(this, "cbcaixa");
    cbven = Combo(this, "cbven");
    cond = Combo(this, "cond");
    cbfpg = Combo(this, "cbfpg");
    CheckBox1 = new QCheckBox(u"Não mostrar cancelados"_s, this);
    CheckBox1->setObjectName(u"CheckBox1"_s);
    // Starts ticked, so cancelled sales are left out until the user asks for them.
    CheckBox1->setChecked(true);
    cbcupon = new QCheckBox(u"Mostrar apenas cupom"_s, this);
    cbcupon->setObjectName(u"cbcupon"_s);
    BitBtn1 = Botao(this, "BitBtn1", u"Visualizar"_s);
    BitBtn3 = Botao(this, "BitBtn3", u"Excel"_s);
    BitBtn2 = Botao(this, "BitBtn2", u"Fechar"_s);
    auto *f = new QFormLayout;
    f->addRow(u"Nº Caixa"_s, cbcaixa);
    f->addRow(u"Vendedor"_s, cbven);
    f->addRow(u"Cond.Pagto"_s, cond);
    f->addRow(u"Tipo Pagto"_s, cbfpg);
    f->addRow(QString(), CheckBox1);
    f->addRow(QString(), cbcupon);
    // The theme: the form in its background colour, the buttons' panel in
    // the secondary one.
    ui::controles::pintarFundo(this, m_contexto.EstiloAtual().BackgroundColor);
    QFrame *painel = ui::controles::faixa(this, "Panel1", m_contexto.EstiloAtual().SecondaryColor);
    auto *b = new QHBoxLayout(painel);
    b->addStretch();
    for (QPushButton *x : {BitBtn1, BitBtn3, BitBtn2})
        b->addWidget(x);
    auto *l = new QVBoxLayout(this);
    l->addLayout(f);
    l->addWidget(painel);
    ui::TeclasDaTela::de(this).enterAvanca({cbcaixa, cbven, cond, cbfpg, CheckBox1, cbcupon});
    connect(cbcaixa, &QComboBox::currentIndexChanged, this, &Tf_ConsFatCaixa::caixaEscolhido);
    // The lists are read again each time they drop down.
    EncherAoAbrir(cbven, [this] { encherVendedores(); });
    EncherAoAbrir(cond, [this] { encherCondicoes(); });
    EncherAoAbrir(cbfpg, [this] { encherTipos(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(false); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn1Click(true); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void Tf_ConsFatCaixa::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // The loop below only appends, so filling again on a later show would list each opening twice
    // and move the user's choice back to the first one.
    if (!ui::AberturaDaJanela(e) || m_mostrado)
        return;
    m_mostrado = true;
    Session &s = m_contexto.DM().Conexao();
    encherCondicoes();
    // Adding the first item to an empty combo makes it current and emits currentIndexChanged,
    // which would read the dependent lists in the middle of the loop. With the signal held back,
    // caixaEscolhido is called once by hand at the end.
    QSignalBlocker bloqueio(cbcaixa);
    // An opening with code 42 is shown as "00042 - user - 31/12/2024". User and date go in through
    // a single arg call, so a "%" in the user's code is not taken for a place marker. The code and
    // company travel in the item data, in that order, and the readers below depend on it.
    for (const AberturaDeCaixa &a : ListasDaFinanca(s).AberturasDeCaixa())
        cbcaixa->addItem(u"%1 - %2 - %3"_s.arg(a.codabe, 5, 10, QLatin1Char('0'))
                             .arg(a.codusu, procedures::sql::dateTime(a.databe).toString(u"dd/MM/yyyy"_s)),
                         QVariantList{a.codabe, a.codemp});
    // With no openings the index is -1, currentData gives an empty list, and the size checks below
    // treat that as nothing chosen.
    cbcaixa->setCurrentIndex(cbcaixa->count() > 0 ? 0 : -1);
    caixaEscolhido();
}

// Sellers and payment types depend on the opening and are read again here; the conditions do not,
// so they are left alone.
void Tf_ConsFatCaixa::caixaEscolhido()
{
    encherVendedores();
    encherTipos();
}

void Tf_ConsFatCaixa::encherVendedores()
{
    // No cash opening chosen (none listed): no seller took part.
    const QVariantList chave = cbcaixa->currentData().toList();
    // The size check matters because value() on a short list gives an empty QVariant and toInt()
    // then 0: without it, the query would run for opening 0 of company 0 instead of leaving the
    // list empty.
    EncherComboComCodigo(cbven, chave.size() < 2 ? QList<ItemDaLista>()
                                                 : ListasDaFinanca(m_contexto.DM().Conexao()).VendedoresDoCaixa(chave.value(0).toInt(), chave.value(1).toInt()));
}

void Tf_ConsFatCaixa::encherTipos()
{
    const QVariantList chave = cbcaixa->currentData().toList();
    // Same guard as for the sellers: no chosen opening means an empty list and no query.
    EncherComboComCodigo(cbfpg, chave.size() < 2 ? QList<ItemDaLista>()
                                                 : ListasDaFinanca(m_contexto.DM().Conexao()).TiposDoCaixa(chave.value(0).toInt(), chave.value(1).toInt()));
}

void Tf_ConsFatCaixa::encherCondicoes()
{
    EncherComboComCodigo(cond, ListasDaFinanca(m_contexto.DM().Conexao()).CondicoesComNome(OrdemDaLista::PorCodigo));
}

// Turns the controls into a filter and runs the query. It throws Error when no opening is chosen,
// so it has to be called where Error is caught, as BitBtn1Click does.
QList<LinhaDoMapa> Tf_ConsFatCaixa::Consultar()
{
    const QVariantList chave = cbcaixa->currentData().toList();
    if (chave.size() != 2)
        throw Error(u"Escolha o caixa."_s);
    FiltroDoMapa f;
    // Indexing is within range here because the check above let through only a list of exactly two
    // values.
    f.nrcx = chave[0].toInt();
    f.cdemp = chave[1].toInt();
    f.vendedor = CodigoEscolhido(cbven);
    f.semCancelados = CheckBox1->isChecked();
    f.condicao = CodigoEscolhido(cond);
    f.apenasCupom = cbcupon->isChecked();
    f.tipo = CodigoEscolhido(cbfpg);
    return MapaDeVendas(m_contexto.DM().Conexao(), f);
}

// Runs the query afresh on each click, then builds the PDF or, with excel true, a table for
// export. A query without rows is not turned away: the output is still produced, just empty. An
// Error from the query or from either output ends up in the same message.
void Tf_ConsFatCaixa::BitBtn1Click(bool excel)
{
    try {
        const QList<LinhaDoMapa> linhas = Consultar();
        if (!excel) {
            AbrirRelatorioPdf(
                RelatorioDoMapaDeVendas(linhas,
                                        // The company as the main window's status bar shows it.
                                        shell::Autenticador::TextoDaEmpresa(m_contexto.EmpresaAtual().CDEMP(),
                                                                            m_contexto.EmpresaAtual().APELIDO().trimmed()),
                                        cbcaixa->currentText())
                    ->build());
            return;
        }
        QStandardItemModel modelo(0, 10);
        // The headers, the cell values in the loop and the index list given to ExportarDados
        // follow one order of ten columns; a column added or moved must change in all three, and
        // in the model's column count.
        modelo.setHorizontalHeaderLabels({u"Pedido"_s, u"Emissão"_s, u"Data Caixa"_s, u"Cliente"_s, u"Tipo"_s,
                                          u"Condição"_s, u"Nr. Caixa"_s, u"ST"_s, u"TP"_s, u"NovoTotal"_s});
        for (const LinhaDoMapa &l : linhas) {
            // A row without a new total gets a blank cell, not 0, so the two cases stay apart in
            // the export.
            const std::optional<Currency> novo = l.novoTotal();
            QList<QStandardItem *> c;
            for (const QString &t : {QString::number(l.nrven), l.emissao.toString(u"dd/MM/yyyy"_s),
                                     l.databe.toString(u"dd/MM/yyyy"_s), l.decli, l.detpg, l.defpg,
                                     QString::number(l.nrcx), l.status, l.tpven, novo ? novo->toString(2) : QString()})
                c << new QStandardItem(t);
            // The model takes ownership of the items, so they are freed with it when the function
            // ends.
            modelo.appendRow(c);
        }
        m_contexto.Dialogos().ExportarDados(modelo, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

} // namespace vx::finance::forms
