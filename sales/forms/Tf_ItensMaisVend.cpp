/*
 * Lists the products sold in a period under a set of filters, and prints or exports that list.
 * showEvent sets the dates and fills the group, store and subgroup lists, while brands and cities
 * are loaded by a hook on their own lists. btnOKClick is the centre: Filtro turns the widgets into
 * a filter, a cancellable query runs with it, and m_linhas and the grid are then replaced
 * together. Printing works from m_linhas, while the export runs btnOKClick first and then reads
 * the grid's model.
 */
#include "sales/forms/Tf_ItensMaisVend.h"

#include "core/ui/AberturaDaJanela.h"
#include "sales/cash/ListasDasVendas.h"
#include "sales/forms/ConsultaCancelavel.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/FormHelpers.h"
#include "core/util/Error.h"
#include "sales/forms/ComunsDosRelatorios.h"
#include "sales/forms/ComunsDosRelatoriosDeVendas.h"
#include "core/util/Exibicao.h"
#include "core/ui/ListaAoAbrir.h"
#include "core/ui/PainelDoRelatorio.h"
#include "core/ui/TeclasDaTela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <functional>
#include <tuple>

using namespace Qt::StringLiterals;

namespace vx::sales {

using namespace relatorios;

namespace {


// The leading code of an entry "00012 - NAME" (0 for the blank one).
int codigoDe(const QComboBox *c)
{
    // Store entries such as "00003" have no dash, so section returns the whole text and the result
    // is 3. Blank text does not convert, and toInt then gives 0.
    return c->currentText().section(u'-', 0, 0).trimmed().toInt();
}

} // namespace

Tf_ItensMaisVend::Tf_ItensMaisVend(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"Tf_ItensMaisVend"_s);
    setWindowTitle(telas::CaptionComInformacao(contexto, u"Itens Mais Vendidos "_s));
    // Closing the window deletes it, so the opener has to create it with new and must not use its
    // pointer after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *raiz = new QVBoxLayout(this);
    auto *painel = new ui::PainelDoRelatorio(this);
    raiz->addWidget(painel);
    std::tie(edtIni, edtFin) = painel->periodo("edtIni", "edtFin", u"Período"_s, u"a"_s);
    cbGrupo = painel->lista("cbGrupo", u"Grupo"_s);
    cbEmpresa = painel->lista("cbEmpresa", u"Empresa"_s);
    cbSubgrupo = painel->lista("cbSubgrupo", u"Subgrupo"_s);
    auto *marcas = new ui::ListaAoAbrir(this);
    marcas->antes = [this] { CarregarMarcas(); };
    cbMarca = painel->lista("cbMarca", u"Marca"_s, marcas);
    auto *cidades = new ui::ListaAoAbrir(this);
    // The cities depend on the dates in edtIni and edtFin, so they are read through this hook and
    // not in showEvent, where the user has not yet chosen a period.
    cidades->antes = [this] { CarregarCidades(); };
    cbCidade = painel->lista("cbCidade", u"Cidade"_s, cidades);
    // The supplier's lookup by its button as by F2 in the field.
    edtFornecedor = new QLineEdit(this);
    edtFornecedor->setObjectName(u"edtFornecedor"_s);
    edtFornecedor->setToolTip(u"F2 - Consulta"_s);
    btFornecedor = telas::Botao(this, "btFornecedor", u"F2"_s);
    btFornecedor->setToolTip(u"F2 - Consulta"_s);
    // Without focus of its own the button leaves the cursor in the field where it was when
    // clicked, and Tab passes it by.
    btFornecedor->setFocusPolicy(Qt::NoFocus);
    auto *fornecedor = new QHBoxLayout;
    fornecedor->addWidget(edtFornecedor, 1);
    fornecedor->addWidget(btFornecedor);
    painel->filtros()->addRow(u"Fornecedor"_s, fornecedor);
    connect(btFornecedor, &QPushButton::clicked, this, &Tf_ItensMaisVend::ConsultarFornecedor);
    edtDescricao = painel->caixa("edtDescricao", u"Descrição"_s);
    auto *opcoes = new QHBoxLayout;
    chkRegistros = new QCheckBox(u"Registros"_s, this);
    chkRegistros->setObjectName(u"chkRegistros"_s);
    seRegistros = new QSpinBox(this);
    seRegistros->setObjectName(u"seRegistros"_s);
    seRegistros->setRange(1, 100000);
    seRegistros->setValue(50);
    rbQtde = new QRadioButton(u"Qtde"_s, this);
    rbQtde->setObjectName(u"rbQtde"_s);
    // Quantity is the starting order. The two radio buttons share a parent and exclude each other,
    // which is why Filtro needs to read only rbTotal.
    rbQtde->setChecked(true);
    rbTotal = new QRadioButton(u"Total"_s, this);
    rbTotal->setObjectName(u"rbTotal"_s);
    opcoes->addWidget(chkRegistros);
    opcoes->addWidget(seRegistros);
    opcoes->addWidget(new QLabel(u"Ordenar por"_s, this));
    opcoes->addWidget(rbQtde);
    opcoes->addWidget(rbTotal);
    opcoes->addStretch();
    painel->filtros()->addRow(QString(), opcoes);

    DBGrid1 = new QTableWidget(0, 12, this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setHorizontalHeaderLabels({u"Código"_s, u"Descrição"_s, u"Unid"_s, u"Marca"_s, u"Qtde"_s, u"Valor"_s,
                                        u"Custo Total"_s, u"Margem"_s, u"Preço Normal"_s, u"Preço Compra"_s,
                                        u"Preço Custo"_s, u"Média Vendas"_s});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    painel->corpo()->addWidget(DBGrid1, 1);

    btnOK = painel->botao("btnOK", u"OK"_s, [this] { btnOKClick(); });
    btnImprimir = painel->botao("btnImprimir", u"Imprimir"_s, [this] { btnImprimirClick(); });
    btnExcel = painel->botao("btnExcel", u"Excel"_s, [this] { btnExcelClick(); });
    btnFechar = painel->botao("btnFechar", u"Fechar"_s, [this] { close(); });
    ui::TeclasDaTela::de(this).enterAvanca({edtIni, edtFin, cbGrupo, cbEmpresa, cbSubgrupo, cbMarca, cbCidade, edtFornecedor,
                                            edtDescricao, chkRegistros, seRegistros, rbQtde, rbTotal});
    AplicaEstiloNasGrades(this);
}

void Tf_ItensMaisVend::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A show event that AberturaDaJanela turns down must not get past this point, or the dates and
    // choices already made would be reset.
    if (!ui::AberturaDaJanela(event))
        return;
    const QDate hoje = m_contexto.Relogio().now().date();
    // The period starts 30 days back: on the 31st of a month it runs from the 1st to the 31st.
    edtIni->setText(hoje.addDays(-30).toString(u"dd/MM/yyyy"_s));
    edtFin->setText(hoje.toString(u"dd/MM/yyyy"_s));
    // The blank entry goes in before the database is read, so each of these lists still offers the
    // "no code" choice if loading fails.
    for (QComboBox *c : {cbGrupo, cbEmpresa, cbSubgrupo}) {
        c->clear();
        c->addItem(QString());
    }
    try {
        const ListasDasVendas listas(m_contexto.DM().Conexao());
        // Pads the code to five digits, 12 becoming "00012"; a longer code is kept whole. The code
        // has to stay in front of the first dash, because codigoDe reads it back from there.
        const auto cinco = [](const QVariant &codigo) { return QString::number(codigo.toInt()).rightJustified(5, u'0'); };
        for (const ItemDaLista &g : listas.GruposComNome())
            cbGrupo->addItem(cinco(g.codigo) + u" - "_s + g.texto);
        for (int e : listas.Empresas(true))
            cbEmpresa->addItem(cinco(e));
        for (const ItemDaLista &g : listas.SubgruposComNome())
            cbSubgrupo->addItem(cinco(g.codigo) + u" - "_s + g.texto);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void Tf_ItensMaisVend::keyPressEvent(QKeyEvent *event)
{
    // F2 opens the supplier lookup from the description box too; the chosen code goes to
    // edtFornecedor in both cases.
    if (event->key() == Qt::Key_F2 && (focusWidget() == edtFornecedor || focusWidget() == edtDescricao)) {
        ConsultarFornecedor();
        return;
    }
    QDialog::keyPressEvent(event);
}

void Tf_ItensMaisVend::ConsultarFornecedor()
{
    try {
        shell::PedidoDeConsulta p;
        p.campos = {u"defor"_s, u"Fant"_s, u"cnpj_cpffor"_s, u"insc_rgfor"_s, u"cdfor"_s};
        p.titulos = {u"Nome"_s, u"Nome Fantasia"_s, u"CNPJ/CPF"_s, u"RG/I.E"_s, u"Código"_s};
        p.tabela = u"t_for"_s;
        // The lookup returns the supplier's code and not the name shown first, since Filtro
        // accepts only a number in that box.
        p.campoRetorno = u"cdfor"_s;
        const shell::ResultadoDaConsulta r = m_contexto.Dialogos().Consultar(p);
        // Leaving the lookup without a choice keeps what the field already had.
        if (r.escolhido()) {
            edtFornecedor->setText(r.valor);
            edtFornecedor->setFocus();
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void Tf_ItensMaisVend::CarregarMarcas()
{
    CarregarMarcasDosItens(cbMarca, m_contexto);
}

void Tf_ItensMaisVend::CarregarCidades()
{
    // clear() below drops the chosen city, so its text is kept here and looked up again once the
    // list is refilled.
    const QString atual = cbCidade->currentText();
    cbCidade->clear();
    cbCidade->addItem(QString());
    try {
        FiltroDosMaisVendidos f;
        // When a box yields no date, a very wide limit takes its place, so the city list can be
        // loaded before the period is complete.
        f.ini = DataDaCaixa(edtIni, u"Início"_s).value_or(QDate(1901, 1, 1));
        f.fin = DataDaCaixa(edtFin, u"Fim"_s).value_or(QDate(2100, 12, 31));
        cbCidade->addItems(ListasDasVendas(m_contexto.DM().Conexao()).CidadesDasVendas(f.ini, f.fin, true));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // findText gives -1 when the earlier city has no sales in the new period or the load failed;
    // qMax turns that into 0, the blank entry.
    cbCidade->setCurrentIndex(qMax(0, cbCidade->findText(atual)));
}

// Reads the widgets afresh for each run. It throws Error on a supplier text that is not a number,
// so it has to be called inside a try, as btnOKClick does.
FiltroDosMaisVendidos Tf_ItensMaisVend::Filtro() const
{
    FiltroDosMaisVendidos f;
    f.ini = DataDaCaixa(edtIni, u"Início"_s).value_or(QDate());
    f.fin = DataDaCaixa(edtFin, u"Fim"_s).value_or(QDate());
    f.grupo = codigoDe(cbGrupo);
    f.empresa = codigoDe(cbEmpresa);
    f.subgrupo = codigoDe(cbSubgrupo);
    f.marca = cbMarca->currentText();
    f.cidade = cbCidade->currentText();
    const QString fornecedor = edtFornecedor->text().trimmed();
    if (!fornecedor.isEmpty()) {
        bool ok = false;
        f.fornecedor = fornecedor.toInt(&ok);
        // toInt gives 0 on failure, so without this check a typed name would be searched as
        // supplier 0.
        if (!ok)
            throw Error(u"Fornecedor inválido: informe o código ou use F2."_s);
    }
    f.descricao = edtDescricao->text();
    f.porValor = rbTotal->isChecked();
    // The count goes as 0 when the box is unchecked, a value the spin box cannot give by itself
    // because its range starts at 1.
    f.registros = chkRegistros->isChecked() ? seRegistros->value() : 0;
    return f;
}

void Tf_ItensMaisVend::btnOKClick()
{
    try {
        const auto filtro = Filtro();
        QList<ProdutoMaisVendido> linhas;
        // A cancelled run leaves the grid as it was.
        if (!ExecutarConsultaCancelavel(this, m_contexto.DM().ConexaoDeConsulta().info(), u"Consultando os itens…"_s,
                                        [&](Session &s) { linhas = ItensMaisVendidos(s, filtro); }))
            return;
        // Reached only after a complete run, so an error or a cancellation also keeps the earlier
        // rows for printing.
        m_linhas = std::move(linhas);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    DBGrid1->setRowCount(int(m_linhas.size()));
    // Margin and average sales may be missing for a product; the cell is then left empty, which
    // tells "not known" from 0.
    const auto opc = [](const std::optional<Currency> &c) { return c ? c->toString(2) : QString(); };
    for (int r = 0; r < m_linhas.size(); ++r) {
        const ProdutoMaisVendido &p = m_linhas.at(r);
        // The order here must match the twelve header labels set in the constructor. Item 123 is
        // shown as "000123".
        const QStringList c{QString::number(p.cditem).rightJustified(6, u'0'), p.deitem, p.undven, p.mrcitem,
                            NumeroExibido(p.QtdeVendido, 2), p.ValorVendido.toString(2), p.TotalCompra.toString(2), opc(p.Margem),
                            p.preco.toString(2), p.valcmp.toString(2), p.custo.toString(2), opc(p.MediaVen)};
        PreencherLinha(DBGrid1, r, c, 4);
    }
}

void Tf_ItensMaisVend::btnImprimirClick()
{
    try {
        m_contexto.Dialogos().Visualizar(RelatorioDosMaisVendidos(m_linhas, edtIni->text() + u" à "_s + edtFin->text(),
                                                                  m_contexto.Sessao().empresa, m_contexto.Relogio().now()),
                                         u"Relatório..."_s);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void Tf_ItensMaisVend::btnExcelClick()
{
    // The query runs again first, so filters changed since the last OK can reach the exported
    // data.
    btnOKClick();
    QList<int> colunas;
    for (int c = 0; c < DBGrid1->columnCount(); ++c)
        colunas << c;
    m_contexto.Dialogos().ExportarDados(*DBGrid1->model(), colunas);
}

} // namespace vx::sales
