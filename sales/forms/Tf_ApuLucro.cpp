/*
 * Lays out the profit inquiry dialog in code and runs its query, its report and its export. OK
 * turns the boxes into a filter, runs the calculation through ExecutarConsultaCancelavel and
 * stores the lines together with the filter that produced them; MostrarLinhas then fills the grid
 * and the totals from those lines. Printing reuses the stored lines and filter, so dates edited
 * after the run don't alter the heading, while the export reads the grid itself. The group check
 * list and gru are filled together on opening and must keep the same order, because the filter
 * finds a group's code by its row.
 */
#include "sales/forms/Tf_ApuLucro.h"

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
#include "core/ui/PainelDoRelatorio.h"
#include "core/ui/TeclasDaTela.h"
#include "core/util/Error.h"
#include "sales/forms/ComunsDosRelatorios.h"
#include "core/ui/ListaAoAbrir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include <functional>
#include <tuple>

using namespace Qt::StringLiterals;

namespace vx::sales {

using namespace relatorios;

namespace {


// Starts at "0,00", so the totals column reads as zero until a run fills it. The dialog passed as
// parent owns the label.
QLabel *total(QWidget *dono, const char *nome)
{
    auto *l = new QLabel(u"0,00"_s, dono);
    l->setObjectName(QString::fromLatin1(nome));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

} // namespace

Tf_ApuLucro::Tf_ApuLucro(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"Tf_ApuLucro"_s);
    setWindowTitle(u"Apuração de Lucro"_s);
    // The dialog deletes itself on close, so it has to be created with new, and a pointer kept
    // elsewhere is dead once close() has been accepted and the event loop has run.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *raiz = new QVBoxLayout(this);
    auto *painel = new ui::PainelDoRelatorio(this);
    raiz->addWidget(painel, 1);
    QFormLayout *campos = painel->filtros();
    edtEmpresa = painel->caixa("edtEmpresa", u"Empresa"_s);
    std::tie(edtIni, edtFin) = painel->periodo("edtIni", "edtFin", u"Período"_s, u"a"_s);
    auto *marcas = new ui::ListaAoAbrir(this);
    // showEvent doesn't load the brands; CarregarMarcas is reached only through this hook of the
    // list.
    marcas->antes = [this] { CarregarMarcas(); };
    cbMarca = marcas;
    painel->lista("cbMarca", u"Fabricante"_s, cbMarca);
    chkICMS = new QCheckBox(u"ICMS"_s, this);
    chkICMS->setObjectName(u"chkICMS"_s);
    chkCredICMS = new QCheckBox(u"Cred. ICMS"_s, this);
    chkCredICMS->setObjectName(u"chkCredICMS"_s);
    chkPisCofins = new QCheckBox(u"PIS/COFINS"_s, this);
    chkPisCofins->setObjectName(u"chkPisCofins"_s);
    // All three start ticked, but they act at different moments: PIS/COFINS goes into the
    // calculation when OK is pressed, while the two ICMS boxes only choose the variant of the
    // printed report.
    for (QCheckBox *c : {chkICMS, chkCredICMS, chkPisCofins})
        c->setChecked(true);
    auto *caixas = new QHBoxLayout;
    caixas->addWidget(chkICMS);
    caixas->addWidget(chkCredICMS);
    caixas->addWidget(chkPisCofins);
    campos->addRow(QString(), caixas);

    auto *grupos = new QVBoxLayout;
    chkGrupos = new QListWidget(this);
    chkGrupos->setObjectName(u"chkGrupos"_s);
    chkGrupos->setToolTip(u"Selecione os grupos que você não quer que conste na consulta.."_s);
    grupos->addWidget(chkGrupos);
    rbMarcarTodos = new QRadioButton(u"Marcar todos"_s, this);
    rbMarcarTodos->setObjectName(u"rbMarcarTodos"_s);
    rbDesmarcarTodos = new QRadioButton(u"Desmarcar todos"_s, this);
    rbDesmarcarTodos->setObjectName(u"rbDesmarcarTodos"_s);
    auto *marcar = new QHBoxLayout;
    marcar->addWidget(rbMarcarTodos);
    marcar->addWidget(rbDesmarcarTodos);
    grupos->addLayout(marcar);
    painel->topo()->addLayout(grupos, 1);
    // A ticked group is one left out of the query, so ticking all of them excludes every listed
    // group.
    const auto marcarTodos = [this](bool marcado) {
        for (int i = 0; i < chkGrupos->count(); ++i)
            chkGrupos->item(i)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    };
    // clicked also fires when the radio button is already selected, so after changing some ticks
    // by hand the user can press the same button again to reset the whole list.
    connect(rbMarcarTodos, &QRadioButton::clicked, this, [marcarTodos] { marcarTodos(true); });
    connect(rbDesmarcarTodos, &QRadioButton::clicked, this, [marcarTodos] { marcarTodos(false); });

    auto *meio = new QHBoxLayout;
    // The twelve columns must stay in the order of the cells built in MostrarLinhas, which fills
    // them by position.
    DBGrid1 = new QTableWidget(0, 12, this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setHorizontalHeaderLabels({u"Código"_s, u"Descrição"_s, u"Quant"_s, u"Total da Venda"_s,
                                        u"Custo Operacional"_s, u"ICMS"_s, u"PIS/COFINS"_s, u"Trib. Federais"_s,
                                        u"Custo"_s, u"Cred. ICMS"_s, u"Lucro Real (R$)"_s, u"Lucro Real (%)"_s});
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    meio->addWidget(DBGrid1, 1);
    auto *totais = new QGridLayout;
    // Each caption is paired with the address of the member that will hold its value label, so the
    // loop below both creates the label and sets the member. A member missing here would stay null
    // and crash MostrarLinhas.
    const QList<QPair<QString, QLabel **>> rotulos{
        {u"Total da Venda"_s, &lbTotalVenda},       {u"- Custo Operacional"_s, &lbCustoOp},
        {u"- Impostos Federais"_s, &lbTribFed},     {u"- Custo Líquido"_s, &lbCusto},
        {u"- ICMS"_s, &lbIcms},                     {u"+ Crédito ICMS"_s, &lbCredIcms},
        {u"Lucro Real (R$)"_s, &lbLucro},           {u"Lucro Real (%)"_s, &lbLucroPerc}};
    // Runs parallel to rotulos: entry i names the label of caption i, so a new total needs an
    // entry in both, at the same position.
    const char *nomes[] = {"lbTotalVenda", "lbCustoOp", "lbTribFed", "lbCusto", "lbIcms", "lbCredIcms", "lbLucro", "lbLucroPerc"};
    for (int i = 0; i < rotulos.size(); ++i) {
        totais->addWidget(new QLabel(rotulos[i].first, this), i, 0);
        *rotulos[i].second = total(this, nomes[i]);
        totais->addWidget(*rotulos[i].second, i, 1);
    }
    // The eight totals use rows 0 to 7; the empty row 8 takes the spare height and keeps them
    // together at the top.
    totais->setRowStretch(int(rotulos.size()), 1);
    meio->addLayout(totais);
    painel->corpo()->addLayout(meio, 1);

    btnOK = painel->botao("btnOK", u"OK"_s, [this] { btnOKClick(); });
    btnImprimir = painel->botao("btnImprimir", u"&Imprimir"_s, [this] { btnImprimirClick(); });
    btnExcel = painel->botao("btnExcel", u"&Excel"_s, [this] { btnExcelClick(); });
    btnFechar = painel->botao("btnFechar", u"&Fechar"_s, [this] { close(); });
    ui::TeclasDaTela::de(this).enterAvanca(
        {edtEmpresa, edtIni, edtFin, cbMarca, chkICMS, chkCredICMS, chkPisCofins, chkGrupos, rbMarcarTodos, rbDesmarcarTodos});
    AplicaEstiloNasGrades(this);
}

// Resets the filter only for a showing that AberturaDaJanela accepts; on any other the period,
// company and ticks the user left are kept.
void Tf_ApuLucro::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!ui::AberturaDaJanela(event))
        return;
    edtEmpresa->clear();
    const QString hoje = m_contexto.Relogio().now().date().toString(u"dd/MM/yyyy"_s);
    edtIni->setText(hoje);
    edtFin->setText(hoje);
    chkGrupos->clear();
    // Emptied together with the check list, since a leftover code would shift the match between
    // rows and codes.
    gru.clear();
    try {
        for (const ItemDaLista &g : ListasDasVendas(m_contexto.DM().Conexao()).Grupos()) {
            gru << g.codigo.toInt();
            auto *item = new QListWidgetItem(g.texto, chkGrupos);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // An item draws its check box only once it has a check state. Starting unticked means
            // that no group is excluded.
            item->setCheckState(Qt::Unchecked);
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    edtEmpresa->setFocus();
}

void Tf_ApuLucro::CarregarMarcas()
{
    CarregarMarcasDosItens(cbMarca, m_contexto);
}

// Throws Error when either date can't be read, which btnOKClick catches before any query runs. The
// group codes come from gru by row: with gru holding 10, 20, 35 and rows 0 and 2 ticked,
// gruposExcluidos becomes 10, 35.
FiltroDaApuracao Tf_ApuLucro::Filtro() const
{
    FiltroDaApuracao f;
    const std::optional<QDate> ini = DataDaCaixa(edtIni, u"Início"_s);
    const std::optional<QDate> fin = DataDaCaixa(edtFin, u"Fim"_s);
    if (!ini || !fin)
        throw Error(u"Informe o período da apuração (dd/mm/aaaa)."_s);
    f.ini = *ini;
    f.fin = *fin;
    f.empresa = edtEmpresa->text();
    f.marca = cbMarca->currentText();
    for (int i = 0; i < chkGrupos->count(); ++i)
        if (chkGrupos->item(i)->checkState() == Qt::Checked)
            f.gruposExcluidos << gru.value(i);
    return f;
}

// Works on locals until the query has finished, so an error or a cancel leaves the stored lines,
// the filter and the grid on the previous run.
void Tf_ApuLucro::btnOKClick()
{
    try {
        const FiltroDaApuracao f = Filtro();
        // Read before the run, so the lambda below needs no widget: it uses only the Session it is
        // given, the filter and this flag.
        const bool comPisCofins = chkPisCofins->isChecked();
        QList<LinhaDaApuracao> linhas;
        // A cancelled run leaves the grid as it was.
        if (!ExecutarConsultaCancelavel(this, m_contexto.DM().ConexaoDeConsulta().info(), u"Apurando o lucro…"_s,
                                        [&](Session &s) { linhas = ApurarLucro(s, f, comPisCofins); }))
            return;
        // Lines and filter are replaced together, which keeps the printed heading true to the
        // lines under it.
        m_linhas = std::move(linhas);
        m_filtroUsado = f;
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    MostrarLinhas();
    DBGrid1->setFocus();
}

// Redraws everything from m_linhas. Setting the row count first also drops the surplus rows when
// the new run has fewer lines than the last.
void Tf_ApuLucro::MostrarLinhas()
{
    DBGrid1->setRowCount(int(m_linhas.size()));
    for (int r = 0; r < m_linhas.size(); ++r) {
        const LinhaDaApuracao &l = m_linhas.at(r);
        const QStringList celulas{QString::number(l.cditem), l.deitem, l.Qtde.toString(2), l.TotalVenda.toString(2),
                                  l.CustOp.toString(2), l.icms.toString(2), l.PisCofins.toString(2), l.TribFed.toString(2),
                                  l.Custo.toString(2), l.CredIcms.toString(2), l.LucroReal.toString(2),
                                  l.LucroRealPerc.toString(2)};
        // The last argument marks a line whose real profit is below Currency(); a line that breaks
        // even isn't marked.
        PreencherLinha(DBGrid1, r, celulas, 2, l.LucroReal < Currency());
    }
    // Computed from the lines themselves, not from the two-decimal text of the cells.
    const TotaisDaApuracao t = TotalizarApuracao(m_linhas);
    lbTotalVenda->setText(t.venda.toString(2));
    lbCustoOp->setText(t.custoOp.toString(2));
    lbTribFed->setText(t.tribFed.toString(2));
    lbCusto->setText(t.custo.toString(2));
    lbIcms->setText(t.icms.toString(2));
    lbCredIcms->setText(t.credIcms.toString(2));
    lbLucro->setText(t.lucro.toString(2));
    lbLucroPerc->setText(t.lucroPerc.toString(2));
}

// The heading comes from m_filtroUsado and not from the boxes, so it names the period, company and
// brand the lines were computed for.
void Tf_ApuLucro::btnImprimirClick()
{
    try {
        CabecalhoDaApuracao c;
        c.empresaDoMenu = m_contexto.Sessao().empresa;
        c.empresa = m_filtroUsado.empresa.trimmed();
        c.inicio = m_filtroUsado.ini.toString(u"dd/MM/yyyy"_s);
        c.fim = m_filtroUsado.fin.toString(u"dd/MM/yyyy"_s);
        c.marca = m_filtroUsado.marca;
        c.emissao = m_contexto.Relogio().now();
        // Unlike the filter, the ICMS boxes are read at this moment. Changing them and printing
        // again gives another of the four combinations from the same lines, without a new query.
        m_contexto.Dialogos().Visualizar(
            RelatorioDaApuracao(m_linhas, VarianteDaApuracaoDe(chkICMS->isChecked(), chkCredICMS->isChecked()), c),
            u"Relatório..."_s);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Exports every column, 0 to 11, in grid order, taking the values from the grid's model as
// displayed.
void Tf_ApuLucro::btnExcelClick()
{
    QList<int> colunas;
    for (int c = 0; c < DBGrid1->columnCount(); ++c)
        colunas << c;
    m_contexto.Dialogos().ExportarDados(*DBGrid1->model(), colunas);
}

} // namespace vx::sales
