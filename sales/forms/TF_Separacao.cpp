/*
 * Runs the screen where a checker separates the items of pre-sale orders for delivery. The filters
 * become a `FiltroDaSeparacao`, which `Consultar` uses to fill `m_pedidos`; the current order's
 * items then go into `m_itens`, and the edits made in the lower grid are written back there.
 * Nothing reaches the database until `Confirmar` has a checker and hands `m_itens` over. A row
 * number in either grid is also the index in its list, so grid and list must be refilled together
 * and neither may be sorted alone. `m_mostrando` tells the code's own writes to the item grid from
 * the user's.
 */
#include "sales/forms/TF_Separacao.h"

#include "core/ui/TeclasDaTela.h"
#include "sales/cash/ListasDasVendas.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/TStyles.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/ui/FormHelpers.h"
#include "registers/forms/Controles.h"
#include "sales/forms/ComunsDaExpedicao.h"
#include "sales/orders/expedition/EquipeDaExpedicao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::sales {

using namespace expedicao;

namespace {

// Column numbers of the item grid, in the same order as the headers given to "DBGrid2" in the
// constructor. A column moved or inserted in one must be moved in the other, or edits land in the
// wrong field.
enum Coluna { Emp, Codigo, Descricao, Fabricante, Separar, Entregue, Preco, Imediato, Lote, Caixa };

// Keeps the default flags of QTableWidgetItem, which include editing; that is what lets the user
// type in the cell. The grid takes ownership once the item is passed to `setItem`.
QTableWidgetItem *editavel(const QString &texto, bool negrito = false)
{
    auto *c = new QTableWidgetItem(texto);
    c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (negrito) {
        QFont f = c->font();
        f.setBold(true);
        c->setFont(f);
    }
    return c;
}

} // namespace

// Builds the controls, connects them, fills the filters and only then runs the first query.
// `Consultar` reads every filter and writes to both grids and the labels, so it has to stay last.
TF_Separacao::TF_Separacao(shell::IContextoDoMenu &contexto, QWidget *dono) : QDialog(dono), m_contexto(contexto)
{
    setObjectName(u"F_Separacao"_s);
    setWindowTitle(u"Separação de Entregas"_s);
    AplicarFundoDoTema(this, contexto);
    auto *raiz = new QVBoxLayout(this);
    auto *filtros = new QHBoxLayout;
    raiz->addLayout(filtros);
    cbEmpresa = new QComboBox(this);
    cbEmpresa->setObjectName(u"cbEmpresa"_s);
    edPedido = new QLineEdit(this);
    edPedido->setObjectName(u"edPedido"_s);
    cbTipo = new QComboBox(this);
    cbTipo->setObjectName(u"cbTipo"_s);
    // The chosen text itself goes into the filter, not an index, so rewording an entry changes
    // what is queried. The blank first entry gives an empty `tipo`.
    cbTipo->addItems({QString(), u"IMEDIATA"_s, u"IMPRIMIR ROM"_s, u"ENTREGAR"_s, u"VEM BUSCAR"_s});
    edDe = CaixaDeData(this, "edDe");
    edAte = CaixaDeData(this, "edAte");
    btConsultar = new QPushButton(u"Consultar"_s, this);
    btConsultar->setObjectName(u"btConsultar"_s);
    // Without this, Enter pressed elsewhere in the dialog could trigger the button, as QDialog
    // does with its auto-default buttons.
    btConsultar->setAutoDefault(false);
    chkProdutoFinal = new QCheckBox(u"Mostrar Produto Final"_s, this);
    chkProdutoFinal->setObjectName(u"chkProdutoFinal"_s);
    filtros->addWidget(new QLabel(u"Empresa"_s, this));
    filtros->addWidget(cbEmpresa);
    filtros->addWidget(new QLabel(u"Pedido"_s, this));
    filtros->addWidget(edPedido);
    filtros->addWidget(new QLabel(u"Tipo"_s, this));
    filtros->addWidget(cbTipo);
    filtros->addWidget(new QLabel(u"Período"_s, this));
    filtros->addWidget(edDe);
    filtros->addWidget(new QLabel(u"até"_s, this));
    filtros->addWidget(edAte);
    filtros->addWidget(btConsultar);
    filtros->addWidget(chkProdutoFinal);

    gradePedidos = GradeDaExpedicao(this, "DBGrid1",
                                    {u"Emp"_s, u"Pedido"_s, u"Emissão"_s, u"Nome do Cliente"_s, u"ST"_s, u"Romaneio"_s,
                                     u"Prz Entrega"_s, u"Vendedor"_s, u"Tipo"_s});
    new PintorDeLinhas(gradePedidos, LinhaSombreada);
    gradePedidos->installEventFilter(this);
    raiz->addWidget(gradePedidos, 1);
    lbTitulo = new QLabel(u"Itens da Pré-Venda: "_s, this);
    lbTitulo->setObjectName(u"lbTitulo"_s);
    lbObs = new QLabel(this);
    lbObs->setObjectName(u"lbObs"_s);
    raiz->addWidget(lbTitulo);
    raiz->addWidget(lbObs);
    gradeItens = GradeDaExpedicao(this, "DBGrid2",
                                  {u"Emp"_s, u"Codigo"_s, u"Descricao"_s, u"Fabricante"_s, u"Separar"_s, u"Entregue"_s,
                                   u"Preço"_s, u"Imediato?"_s, u"Lote"_s, u"Caixa"_s});
    new PintorDeLinhas(gradeItens, LinhaSombreada);
    // A click, a key or just arriving at a cell opens its editor, for cells whose flags allow
    // editing.
    gradeItens->setEditTriggers(QAbstractItemView::AllEditTriggers);
    gradeItens->installEventFilter(this);
    // The quantity is typed as the program's numbers are: a "." is its comma.
    ui::TeclasDaTela::de(this).colunasDecimais(gradeItens, {Entregue});
    raiz->addWidget(gradeItens, 1);
    auto *detalhe = new QHBoxLayout;
    raiz->addLayout(detalhe);
    lbObsItem = new QLabel(u"Observação do Item:"_s, this);
    lbObsItem->setObjectName(u"lbObsItem"_s);
    lbLocal = new QLabel(u"Localização:"_s, this);
    lbLocal->setObjectName(u"lbLocal"_s);
    lbDica = new QLabel(u"F6 - Itens"_s, this);
    lbDica->setObjectName(u"lbDica"_s);
    detalhe->addWidget(lbObsItem);
    detalhe->addWidget(lbLocal);
    detalhe->addWidget(lbDica);

    // The bottom panel in the theme's secondary colour.
    pnRodape = ui::controles::faixa(this, "pnRodape", contexto.EstiloAtual().SecondaryColor);
    auto *barra = new QHBoxLayout(pnRodape);
    raiz->addWidget(pnRodape);
    cbConferente = new QComboBox(this);
    cbConferente->setObjectName(u"cbConferente"_s);
    cbConferente->installEventFilter(this);
    edSenha = new QLineEdit(this);
    edSenha->setObjectName(u"edSenha"_s);
    MascararSenha(edSenha);
    barra->addWidget(new QLabel(u"Conferente:"_s, this));
    barra->addWidget(cbConferente);
    barra->addWidget(new QLabel(u"Senha:"_s, this));
    barra->addWidget(edSenha);
    btSerie = registers::BotaoDaBarra(this, barra, "btSerie", u"D"_s);
    btConfirmar = registers::BotaoDaBarra(this, barra, "btConfirmar", u"Confirmar"_s);
    btSair = registers::BotaoDaBarra(this, barra, "btSair", u"Sair"_s);

    connect(btConsultar, &QPushButton::clicked, this, &TF_Separacao::Consultar);
    connect(btConfirmar, &QPushButton::clicked, this, &TF_Separacao::Confirmar);
    connect(btSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(btSerie, &QPushButton::clicked, this, &TF_Separacao::SerieDoItem);
    // Only the items are read again; the order list stays as the last query left it. `clicked`
    // answers to the user alone, not to a state set by code.
    connect(chkProdutoFinal, &QCheckBox::clicked, this, [this] {
        if (!m_pedidos.isEmpty())
            carregarItens();
    });
    // The signal also fires when only the column changes. Moving from row 2, column 1 to row 2,
    // column 3 must not reload, because that would discard quantities typed but not yet confirmed.
    connect(gradePedidos, &QTableWidget::currentCellChanged, this, [this](int linha, int, int anterior, int) {
        if (linha != anterior)
            carregarItens();
    });
    connect(gradeItens, &QTableWidget::currentCellChanged, this, [this] { mostrarDetalhe(); });
    connect(gradeItens, &QTableWidget::itemChanged, this, &TF_Separacao::itemEditado);
    ui::TeclasDaTela::de(this).enterAvanca({cbConferente});

    Session &s = contexto.DM().Conexao();
    cbEmpresa->addItem(QString(), 0);
    for (int e : ListasDasVendas(s).EmpresasDoUsuario(contexto.Sessao().usuario))
        cbEmpresa->addItem(QString::number(e), e);
    // `findData` gives -1 when the logged company is not among the user's; index 0, the blank
    // entry with company 0, is then selected.
    const int logada = cbEmpresa->findData(contexto.EmpresaAtual().CDEMP());
    cbEmpresa->setCurrentIndex(logada < 0 ? 0 : logada);
    PreencherEquipe(cbConferente, contexto, TipoDaEquipe::Conferente, true, false); // by name
    const QDate hoje = contexto.Relogio().now().date();
    PorNaCaixa(edDe, hoje);
    PorNaCaixa(edAte, hoje);
    Consultar();
}

// Reads the controls at the moment of the call. `carregarItens` calls it too, so a filter changed
// after the last query already counts when another order's items are loaded.
FiltroDaSeparacao TF_Separacao::filtro() const
{
    FiltroDaSeparacao f;
    f.empresa = cbEmpresa->currentData().toInt();
    // Text that is not a whole number gives 0: " 1234 " becomes 1234, while "12a" and an empty
    // field both become 0.
    f.pedido = edPedido->text().trimmed().toLongLong();
    f.tipo = cbTipo->currentText();
    f.de = DataDaCaixa(edDe);
    f.ate = DataDaCaixa(edAte);
    f.produtoFinal = chkProdutoFinal->isChecked();
    f.separacaoObrigatoria = m_contexto.ConfigAtual().NFEPEDSEP().trimmed() == u"S";
    return f;
}

// Replaces the order list and selects its first row. When the query raises `Error`, the list is
// emptied, so the screen doesn't keep orders that don't match the filters.
void TF_Separacao::Consultar()
{
    try {
        m_pedidos = PedidosParaSeparar(m_contexto.DM().Conexao(), filtro());
    } catch (const Error &e) {
        MensagemDoErro(e);
        m_pedidos.clear();
    }
    // Resizing the grid and setting its current cell would emit `currentCellChanged` and load
    // items midway. The signals stay blocked to the end of the method.
    const QSignalBlocker bloqueio(gradePedidos);
    gradePedidos->setRowCount(int(m_pedidos.size()));
    for (int i = 0; i < m_pedidos.size(); ++i) {
        const PedidoParaSeparar &p = m_pedidos[i];
        // Values follow the order of the "DBGrid1" headers. A zero `romaneio` is shown blank, as
        // is a date that isn't valid.
        const QStringList v{QString::number(p.cdemp), QString::number(p.nrven), p.emissao.toString(u"dd/MM/yy"_s),
                            p.cliente, p.status, p.romaneio ? QString::number(p.romaneio) : QString(),
                            p.prazo.toString(u"dd/MM/yy"_s), p.vendedor, p.tipo};
        for (int c = 0; c < v.size(); ++c)
            gradePedidos->setItem(i, c, CelulaDaGrade(v[c]));
    }
    if (!m_pedidos.isEmpty())
        gradePedidos->setCurrentCell(0, 1);
    // Called directly because the blocked signals won't do it. It also covers an empty result,
    // where the previous order's items must disappear.
    carregarItens();
}

// Reads the items of the current order afresh, so unconfirmed edits in `m_itens` are lost. With no
// current row, the list and the labels are cleared.
void TF_Separacao::carregarItens()
{
    const int i = gradePedidos->currentRow();
    if (i < 0 || i >= m_pedidos.size()) {
        m_itens.clear();
        lbTitulo->setText(u"Itens da Pré-Venda: "_s);
        lbObs->clear();
    } else {
        const PedidoParaSeparar &p = m_pedidos[i];
        m_itens = ItensParaSeparar(m_contexto.DM().Conexao(), p.nrven, p.cdemp, filtro(), m_contexto.EmpresaAtual().CDEMP());
        lbTitulo->setText(u"Itens da Pré-Venda: %1"_s.arg(p.nrven));
        lbObs->setText(p.obs);
    }
    mostrarItens();
}

// Rebuilds the item grid from `m_itens`. The flag is raised meanwhile because each `setItem` and
// font change emits `itemChanged`, which `itemEditado` would take for typing.
void TF_Separacao::mostrarItens()
{
    m_mostrando = true;
    gradeItens->setRowCount(int(m_itens.size()));
    for (int i = 0; i < m_itens.size(); ++i) {
        const ItemParaSeparar &it = m_itens[i];
        gradeItens->setItem(i, Emp, CelulaDaGrade(QString::number(it.cdemp_iv)));
        gradeItens->setItem(i, Codigo, CelulaDaGrade(QString::number(it.cditem)));
        gradeItens->setItem(i, Descricao, CelulaDaGrade(it.deitem));
        auto *fab = new QTableWidgetItem(it.fabricante);
        gradeItens->setItem(i, Fabricante, fab);
        gradeItens->setItem(i, Separar, CelulaDaGrade(it.pendente.toString(2), Qt::AlignRight | Qt::AlignVCenter));
        gradeItens->setItem(i, Entregue, editavel(it.agora.toString(2), true));
        gradeItens->setItem(i, Preco, CelulaDaGrade(it.preco.toString(2), Qt::AlignRight | Qt::AlignVCenter));
        gradeItens->setItem(i, Imediato, CelulaDaGrade(it.imediato ? u"S"_s : u"N"_s));
        gradeItens->setItem(i, Lote, editavel(QString::number(it.lote)));
        gradeItens->setItem(i, Caixa, editavel(QString::number(it.caixa)));
        if (it.imediato)
            for (int c = 0; c < gradeItens->columnCount(); ++c) {
                // Each column received its item just above. A new column left without one would
                // make `item()` return null here.
                QFont f = gradeItens->item(i, c)->font();
                f.setBold(true);
                gradeItens->item(i, c)->setFont(f);
            }
    }
    m_mostrando = false;
    if (!m_itens.isEmpty())
        gradeItens->setCurrentCell(0, Entregue);
    // Needed even after `setCurrentCell`, which emits nothing if the cell was already current and
    // isn't reached when the list is empty.
    mostrarDetalhe();
}

// Shows the current item's `numserie` and `endest`; without a current item only the captions
// remain.
void TF_Separacao::mostrarDetalhe()
{
    const int i = gradeItens->currentRow();
    const bool ha = i >= 0 && i < m_itens.size();
    lbObsItem->setText(u"Observação do Item: "_s + (ha ? m_itens[i].numserie : QString()));
    lbLocal->setText(u"Localização: "_s + (ha ? m_itens[i].endest : QString()));
}

// Copies an edited cell into `m_itens`, then writes the accepted value back so that the cell shows
// what was stored.
void TF_Separacao::itemEditado(QTableWidgetItem *celula)
{
    if (m_mostrando)
        return;
    const int i = celula->row();
    if (i < 0 || i >= m_itens.size())
        return;
    ItemParaSeparar &it = m_itens[i];
    const QString texto = celula->text().trimmed();
    // The `setText` calls below emit `itemChanged` again; the flag stops this method from
    // re-entering itself.
    m_mostrando = true;
    if (celula->column() == Entregue) {
        QString t = texto;
        // Dots are dropped as thousands separators: "1.234,50" reaches the parser as "1234,50". An
        // emptied cell counts as 0.
        t.remove(u'.');
        const std::optional<Currency> q = Currency::parse(t.isEmpty() ? u"0"_s : t);
        // Accepts from zero up to and including the pending quantity. With 10 pending, 4 is kept,
        // while 12, a negative number or unreadable text shows the message and returns the
        // quantity to 10.
        if (!q || *q < Currency() || *q > it.pendente) {
            MensagemOK(u"Quantidade Separada não pode ser maior que a quantidade Solicitada!"_s);
            it.agora = it.pendente;
        } else {
            it.agora = *q;
        }
        celula->setText(it.agora.toString(2));
    } else if (celula->column() == Lote) {
        // Text that isn't a whole number becomes 0, which skips the lookup. The notice only
        // informs: the lot typed stays stored.
        it.lote = texto.toInt();
        celula->setText(QString::number(it.lote));
        if (it.lote > 0)
            if (const QString aviso = AvisoDoLote(m_contexto.DM().Conexao(), it.cditem, it.lote); !aviso.isEmpty())
                MensagemOK(aviso);
    } else if (celula->column() == Caixa) {
        it.caixa = texto.toInt();
        celula->setText(QString::number(it.caixa));
        // The box is looked up with the lot the item holds at this moment, so the lot should be
        // typed first.
        if (it.caixa > 0)
            if (const QString aviso = AvisoDaCaixa(m_contexto.DM().Conexao(), it.cditem, it.lote, it.caixa);
                !aviso.isEmpty())
                MensagemOK(aviso);
    } else if (celula->column() == Fabricante) {
        it.fabricante = texto;
    }
    m_mostrando = false;
}

// An empty optional leaves `numserie` as it was; a returned value, even an empty text, replaces
// it. The change stays in memory until `Confirmar`.
void TF_Separacao::SerieDoItem()
{
    const int i = gradeItens->currentRow();
    if (i < 0 || i >= m_itens.size())
        return;
    if (const std::optional<QString> serie = SerieDoItemNoDialogo(this, 4, m_itens[i].numserie))
        m_itens[i].numserie = *serie;
    mostrarDetalhe();
}

// Records the separation under the checker identified on screen. The items sent are those of the
// grid's current order, so `conferido->linha` must be that same row.
void TF_Separacao::Confirmar()
{
    const std::optional<PedidoConferido> conferido =
        PedidoConferidoNaTela(m_contexto, gradePedidos, m_pedidos.size(), cbConferente, edSenha, true);
    if (!conferido)
        return;
    const auto &pedido = m_pedidos[conferido->linha];
    try {
        GravarSeparacao(m_contexto.DM().Conexao(),
                        {pedido.nrven, pedido.cdemp, conferido->quem.cdsep, m_contexto.Relogio().now(), m_itens});
    } catch (const Error &e) {
        MensagemDoErro(e);
        // Leaves the edits and the password in place, so the user can try again.
        return;
    }
    edSenha->clear();
    // Queries again so the list reflects what was just recorded; this also reloads the items.
    Consultar();
}

// Handles the keys of both grids and the focus of the checker's list. Returning true consumes the
// key before the grid sees it.
bool TF_Separacao::eventFilter(QObject *objeto, QEvent *evento)
{
    // Refills the team whenever the list gains focus, keeping the person chosen if still present,
    // else taking the first entry. The event isn't consumed, so the combo box still receives its
    // focus.
    if (objeto == cbConferente && evento->type() == QEvent::FocusIn) {
        const int atual = cbConferente->currentData().toInt();
        PreencherEquipe(cbConferente, m_contexto, TipoDaEquipe::Conferente, true, false);
        const int i = cbConferente->findData(atual);
        cbConferente->setCurrentIndex(i < 0 ? 0 : i);
    }
    if (evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        if (objeto == gradePedidos) {
            if (k->key() == Qt::Key_F6) {
                gradeItens->setFocus();
                // The hint names the grid the next F6 leads to, so it changes together with the
                // focus.
                lbDica->setText(u"F6 - Pedidos"_s);
                return true;
            }
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                edSenha->clear();
                edSenha->setFocus();
                return true;
            }
        }
        if (objeto == gradeItens) {
            if (k->key() == Qt::Key_F6) {
                gradePedidos->setFocus();
                lbDica->setText(u"F6 - Itens"_s);
                return true;
            }
            // Caught here, before the grid could take the letter as typing and open the cell's
            // editor.
            if (k->key() == Qt::Key_D) {
                SerieDoItem();
                return true;
            }
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace vx::sales
