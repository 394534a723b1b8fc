/*
 * Reads a grouped order by number and company, shows it with its original orders and totals, and
 * undoes the grouping on request. Enter in the number box fills m_lido, and the cancelling works
 * from that reading, not from what the boxes hold at that moment. A reading is therefore required
 * before the button can do its work. After a success everything returns to the starting state,
 * ready for the next number.
 */
#include "sales/forms/Tfrmdesagrupar.h"

#include "sales/cash/ListasDasVendas.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/TStyles.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "registers/forms/Controles.h"
#include "sales/forms/ComunsDaExpedicao.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::sales {

using namespace expedicao;

namespace {

// The order of these titles must match the order of the values in preencher, which are placed by
// position: "Cliente" is column 3 and so is cdcli.
const QStringList Titulos{u"Pedido"_s, u"Empresa"_s, u"Emissão"_s, u"Cliente"_s, u"Vl Produto"_s, u"Desc. (%)"_s,
                          u"Desc (R$)"_s, u"Vl Total"_s};

void preencher(QTableWidget *g, const QList<PedidoDoAgrupamento> &pedidos)
{
    // Old rows are removed first, so an empty list leaves an empty grid.
    g->setRowCount(0);
    for (const PedidoDoAgrupamento &p : pedidos) {
        // The row count before the insertion is the index of the new last row: 0 for the first
        // order, 1 for the second.
        const int l = g->rowCount();
        g->insertRow(l);
        const QStringList v{QString::number(p.nrven), QString::number(p.cdemp), p.emissao.toString(u"dd/MM/yyyy"_s),
                            QString::number(p.cdcli), p.totpro.toString(2), p.pdesc.toString(2), p.vdesc.toString(2),
                            p.totven.toString(2)};
        for (int c = 0; c < v.size(); ++c)
            g->setItem(l, c, CelulaDaGrade(v[c]));
    }
}

} // namespace

Tfrmdesagrupar::Tfrmdesagrupar(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"frmdesagrupar"_s);
    setWindowTitle(contexto.NomeDoSistema() + u" Cancelar Agrupamento"_s);
    AplicarFundoDoTema(this, contexto);
    auto *raiz = new QVBoxLayout(this);
    auto *topo = new QFormLayout;
    raiz->addLayout(topo);
    ednpedido = registers::CaixaDoCadastro(this, "ednpedido", 10);
    cbEmpresa = new QComboBox(this);
    cbEmpresa->setObjectName(u"cbEmpresa"_s);
    topo->addRow(u"Nº Pedido"_s, ednpedido);
    topo->addRow(u"Cadastro:"_s, cbEmpresa);

    abas = new QTabWidget(this);
    gradeAgrupado = GradeDaExpedicao(abas, "gradeAgrupado", Titulos);
    gradeOriginais = GradeDaExpedicao(abas, "gradeOriginais", Titulos);
    abas->addTab(gradeAgrupado, u"Pedido Agrupado"_s);
    abas->addTab(gradeOriginais, u"Pedidos Originais"_s);
    raiz->addWidget(abas);

    auto *totais = new QFormLayout;
    raiz->addLayout(totais);
    lbTotalItens = new QLabel(this);
    lbDesconto = new QLabel(this);
    lbTotal = new QLabel(this);
    lbComissao = new QLabel(this);
    totais->addRow(u"Total Itens"_s, lbTotalItens);
    totais->addRow(u"Desconto"_s, lbDesconto);
    totais->addRow(u"Total"_s, lbTotal);
    totais->addRow(u"Comissão"_s, lbComissao);
    // The bottom panel, with the notice and the buttons, in the theme's
    // secondary colour.
    pnRodape = ui::controles::faixa(this, "pnRodape", contexto.EstiloAtual().SecondaryColor);
    raiz->addWidget(pnRodape);
    auto *botoes = new QHBoxLayout(pnRodape);
    botoes->addWidget(new QLabel(u"O Pedido Agrupado será cancelado\ne os originais serão reativados."_s, pnRodape));
    botoes->addStretch();
    btCancelar = new QPushButton(u"Cancelar Agrupamento"_s, this);
    btCancelar->setObjectName(u"btCancelar"_s);
    btFechar = new QPushButton(u"Fechar"_s, this);
    btFechar->setObjectName(u"btFechar"_s);
    for (QPushButton *b : {btCancelar, btFechar}) {
        // In a dialog, Enter also presses an auto-default button. Left on, the Enter that reads
        // the number could start the cancelling as well.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    connect(ednpedido, &QLineEdit::returnPressed, this, &Tfrmdesagrupar::ednpedidoEnter);
    connect(btCancelar, &QPushButton::clicked, this, &Tfrmdesagrupar::btnCancelarAgrupamento);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);

    // The company chooses which order of that number is the grouping.
    for (int e : ListasDasVendas(contexto.DM().Conexao()).Empresas())
        cbEmpresa->addItem(QString::number(e), e);
    // Comes after the companies were added, because it looks for the user's company among them.
    reiniciar();
}

// Used at opening and after a successful cancelling. The reading is dropped together with the
// number, so the button cannot act on the former order again.
void Tfrmdesagrupar::reiniciar()
{
    m_lido.reset();
    ednpedido->clear();
    // findData gives -1 when the current company is not in the box; the first entry is chosen
    // then.
    const int logada = cbEmpresa->findData(m_contexto.EmpresaAtual().CDEMP());
    cbEmpresa->setCurrentIndex(logada < 0 ? 0 : logada);
    mostrar({});
}

// Called with {} it clears the screen: a grouped order with number 0 counts as none and gives no
// row, the originals are empty, and the labels show the totals of an empty reading.
void Tfrmdesagrupar::mostrar(const AgrupamentoLido &a)
{
    preencher(gradeAgrupado, a.agrupado.nrven ? QList<PedidoDoAgrupamento>{a.agrupado} : QList<PedidoDoAgrupamento>{});
    preencher(gradeOriginais, a.originais);
    lbTotalItens->setText(a.itens.toString(2));
    lbDesconto->setText(a.desconto.toString(2));
    lbTotal->setText(a.total.toString(2));
    lbComissao->setText(a.comissao.toString(2));
}

// A blank box is read as number 0 and still goes to LerAgrupamento, whose errors are shown to the
// user.
void Tfrmdesagrupar::ednpedidoEnter()
{
    const qint64 n = ednpedido->text().trimmed().toLongLong();
    try {
        // When LerAgrupamento throws, the assignment does not happen and m_lido keeps what it held
        // before.
        m_lido = LerAgrupamento(m_contexto.DM().Conexao(), n, cbEmpresa->currentData().toInt(),
                                m_contexto.Relogio().today(),
                                m_contexto.ItemHabilitado(u"CancelarPedidosdeDataAnterior1"_s));
    } catch (const Error &e) {
        MensagemOK(e.message());
        // The start of the text decides what follows: these messages clear the reading, the number
        // and the grids, while other errors leave the screen as it was for a correction. Changing
        // that wording where the error is raised changes the behaviour here.
        if (e.message().startsWith(u"Caro usuário"_s)) {
            m_lido.reset();
            ednpedido->clear();
            mostrar({});
            ednpedido->setFocus();
        }
        return;
    }
    mostrar(*m_lido);
    // Brings the grouped order to the front, even if the originals were being looked at.
    abas->setCurrentIndex(0);
}

void Tfrmdesagrupar::btnCancelarAgrupamento()
{
    try {
        // A missing reading is raised as an Error so that it takes the same way out as a failure
        // of the service: message, cleared number, focus on the box.
        if (!m_lido)
            throw Error(MensagemDeNaoAgrupado());
        // Number and company come from the reading, so typing another number or choosing another
        // company after Enter does not change which order is cancelled.
        DesagruparPedido(m_contexto.DM().Conexao(), m_lido->agrupado.nrven, m_lido->agrupado.cdemp,
                         m_contexto.Relogio().now());
    } catch (const Error &e) {
        MostraMensagem(e.message());
        ednpedido->clear();
        ednpedido->setFocus();
        return;
    }
    // The message needs the number from m_lido, so it has to come before reiniciar empties it.
    MensagemOK(u"Venda %1 desagrupada com Sucesso"_s.arg(m_lido->agrupado.nrven));
    reiniciar();
}

} // namespace vx::sales
