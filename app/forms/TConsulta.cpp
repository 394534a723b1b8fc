/*
 * Runs a modal lookup: a request becomes a search object, a table model shows its rows page by
 * page, and the chosen row comes back as the result. Execute builds the search and binds it to the
 * model, showEvent starts any search the request asks for, and BitBtn2Click stores the answer that
 * Execute returns once the dialog closes. The dialog owns the search and the model only borrows
 * it, so the model must be unbound before the search is replaced or destroyed. Focus matters too:
 * the search box gaining it closes the open result and empties the grid.
 */
#include "app/forms/TConsulta.h"

#include "app/forms/Aparencia.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/TextoNaConsulta.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/TStyles.h"
#include "core/util/Error.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::app::forms {

namespace {

const QColor Faixa(220, 232, 243);

} // namespace

QString TextoDaCelula(const QVariant &valor)
{
    return shell::TextoNaConsulta(valor);
}

// Resolves each field name once to its column in the result, so data can go straight from grid
// column to result column. A null search gives -1 for each field, and a title missing from the
// shorter list becomes an empty one.
void TModeloDaConsulta::Definir(shell::PesquisaDaConsulta *pesquisa, const QStringList &campos, const QStringList &titulos,
                                const QStringList &formatos)
{
    beginResetModel();
    m_pesquisa = pesquisa;
    m_colunas.clear();
    m_titulos.clear();
    m_formatos = formatos;
    for (qsizetype i = 0; i < campos.size(); ++i) {
        m_colunas << (pesquisa ? pesquisa->IndiceDaColuna(campos[i]) : -1);
        m_titulos << shell::CorrigeAcentuacaoDoTitulo(titulos.value(i));
    }
    // The model keeps its own row count instead of asking the search each time: views must see the
    // count change only inside a reset or an announced insert.
    m_linhas = pesquisa && pesquisa->Aberta() ? pesquisa->QuantidadeDeLinhas() : 0;
    endResetModel();
}

// Rereads only the row count; the column positions stay as Definir found them. The reset also
// drops the grid's current cell, so a caller that needs one sets it again.
void TModeloDaConsulta::Recarregar()
{
    beginResetModel();
    m_linhas = m_pesquisa && m_pesquisa->Aberta() ? m_pesquisa->QuantidadeDeLinhas() : 0;
    endResetModel();
}

// The table is flat: a valid parent is a cell, and cells have no children.
int TModeloDaConsulta::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_linhas;
}

int TModeloDaConsulta::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_colunas.size());
}

QVariant TModeloDaConsulta::data(const QModelIndex &index, int role) const
{
    if (!m_pesquisa || !index.isValid() || index.row() >= m_linhas)
        return {};
    if (role == Qt::BackgroundRole) {
        // Every second row is tinted once there is more than one.
        if (m_linhas > 1 && index.row() % 2 == 1)
            return Faixa;
        return QColor(Qt::white);
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    // A negative position marks a field with no result column; its cells stay blank but keep their
    // background.
    const int coluna = m_colunas.value(index.column(), -1);
    if (coluna < 0)
        return {};
    // The edit role hands out the raw value, the display role the text formatted for the column.
    if (role == Qt::EditRole)
        return m_pesquisa->Linhas()[index.row()][coluna];
    return m_pesquisa->Texto(index.row(), coluna, m_formatos.value(index.column()));
}

QVariant TModeloDaConsulta::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_titulos.value(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool TModeloDaConsulta::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_pesquisa && m_pesquisa->HaMais();
}

void TModeloDaConsulta::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    // The old count is kept to announce just the new rows: with 50 shown and 80 read, rows 50 to
    // 79 are inserted. If the read fails, the count and the rows already shown stay as they were.
    const int antes = m_linhas;
    try {
        m_pesquisa->BuscarMais();
    } catch (const Error &e) {
        MensagemOK(e.message());
        return;
    }
    const int depois = m_pesquisa->QuantidadeDeLinhas();
    if (depois > antes) {
        beginInsertRows({}, antes, depois - 1);
        m_linhas = depois;
        endInsertRows();
    }
}

TConsulta::TConsulta(shell::IContextoDoMenu &contexto, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::WindowStaysOnTopHint)
    , m_contexto(contexto)
{
    using shell::CorrigeAcentuacaoDoTitulo;
    setObjectName(u"Consulta"_s);
    setWindowTitle(CorrigeAcentuacaoDoTitulo(u"Consulta"_s));
    resize(647, 395);
    const TStyles &tema = contexto.EstiloAtual();
    PintarFundo(this, tema.BackgroundColor);

    auto *topo = NovoPainel(this, u"Panel1"_s, tema.SecondaryColor);
    Label1 = new QLabel(CorrigeAcentuacaoDoTitulo(u"Procurar:"_s), topo);
    Label1->setObjectName(u"Label1"_s);
    QFont negrito = Label1->font();
    negrito.setBold(true);
    Label1->setFont(negrito);
    Label1->setStyleSheet(u"color: white;"_s);
    Edit1 = new QLineEdit(topo);
    Edit1->setObjectName(u"Edit1"_s);
    BitBtn1 = NovoBotao(topo, u"BitBtn1"_s, u"..."_s, Enter::Nunca);
    auto *lt = new QHBoxLayout(topo);
    lt->addWidget(Label1);
    lt->addWidget(Edit1, 1);
    lt->addWidget(BitBtn1);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    m_modelo = new TModeloDaConsulta(this);
    DBGrid1->setModel(m_modelo);

    auto *base = NovoPainel(this, u"Panel2"_s, tema.SecondaryColor);
    StaticText8 = new QLabel(CorrigeAcentuacaoDoTitulo(u"Clique aqui para mais informações de busca"_s), base);
    StaticText8->setObjectName(u"StaticText8"_s);
    StaticText8->setStyleSheet(u"color: white; text-decoration: underline;"_s);
    StaticText8->setCursor(Qt::PointingHandCursor);
    BitBtn2 = NovoBotao(base, u"BitBtn2"_s, CorrigeAcentuacaoDoTitulo(u"&Confirmar"_s), Enter::ComFoco);
    BitBtn3 = NovoBotao(base, u"BitBtn3"_s, CorrigeAcentuacaoDoTitulo(u"&Cancelar"_s), Enter::Nunca);
    auto *lb = new QHBoxLayout(base);
    lb->addWidget(StaticText8, 1);
    lb->addWidget(BitBtn2);
    lb->addWidget(BitBtn3);

    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(topo);
    l->addWidget(DBGrid1, 1);
    l->addWidget(base);
    AplicaEstiloNasGrades(this);

    connect(BitBtn1, &QPushButton::clicked, this, &TConsulta::Pesquisar);
    connect(BitBtn2, &QPushButton::clicked, this, &TConsulta::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TConsulta::reject);
    Edit1->installEventFilter(this);
    DBGrid1->installEventFilter(this);
    StaticText8->installEventFilter(this);
}

// The model is a child object and outlives the members, the search among them, so it lets go of
// the search first.
TConsulta::~TConsulta()
{
    m_modelo->Definir(nullptr, {}, {});
}

shell::ResultadoDaConsulta TConsulta::Execute(const shell::PedidoDeConsulta &pedido)
{
    fecharResultado();
    // Assigning the new search destroys the old one, so the model must not point to it any more.
    m_modelo->Definir(nullptr, {}, {});
    m_pesquisa = std::make_unique<shell::PesquisaDaConsulta>(m_contexto.DM().Conexao(), pedido,
                                                             m_contexto.EmpresaAtual().CDEMP());
    m_modelo->Definir(m_pesquisa.get(), pedido.campos, pedido.titulos, pedido.formatos);
    m_tag = pedido.modoEmpresa ? 1 : 0;
    termo = pedido.termo;
    cdemp.clear();
    // Set before the dialog shows; showEvent clears the box in the other mode and leaves this text
    // alone.
    if (m_tag == 1)
        Edit1->setText(pedido.textoInicial);
    m_clicarbotao = pedido.executar;
    m_resultado = {};
    // The instance is reused, and an earlier search without rows may have left the button
    // disabled.
    BitBtn2->setEnabled(true);
    exec();
    m_clicarbotao = false;
    const shell::ResultadoDaConsulta r = m_resultado;
    fecharResultado();
    return r;
}

void TConsulta::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!ui::AberturaDaJanela(event))
        return;
    if (m_tag != 1)
        Edit1->clear();
    if (!termo.trimmed().isEmpty()) {
        Pesquisar();
        DBGrid1->setFocus();
    } else {
        Edit1->setFocus();
    }
    // By now Pesquisar has moved any term into the box, so this search reads the box: that term,
    // the initial text of company mode, or nothing.
    if (m_clicarbotao) {
        Pesquisar();
        DBGrid1->setFocus();
    }
}

void TConsulta::Pesquisar()
{
    if (!m_pesquisa)
        return;
    QString texto;
    // A term given by the request serves one search only: it is copied to the box and cleared, so
    // later searches use what the user types.
    if (!termo.isEmpty()) {
        texto = termo;
        Edit1->setText(termo);
        termo.clear();
    } else {
        texto = Edit1->text();
    }
    try {
        m_pesquisa->Pesquisar(texto);
    } catch (const Error &e) {
        // Closed before the message shows, so no rows of the previous search stay in the grid
        // behind it.
        fecharResultado();
        MensagemOK(e.message());
        return;
    }
    m_modelo->Recarregar();
    if (m_modelo->rowCount() > 0)
        DBGrid1->setCurrentIndex(m_modelo->index(0, 0));
    AjustarLarguraDasColunas();
    BitBtn2->setEnabled(m_modelo->rowCount() > 0);
    DBGrid1->setFocus();
}

// Fits each column to its widest text, title included, plus 24 pixels and never under 50: a text
// of 100 gives 124, one of 20 gives 50. Only rows read so far are measured, so pages fetched later
// do not widen it.
void TConsulta::AjustarLarguraDasColunas()
{
    if (!m_pesquisa || !m_pesquisa->Aberta() || m_modelo->columnCount() == 0)
        return;
    const QFontMetrics fm(DBGrid1->font());
    DBGrid1->setUpdatesEnabled(false);
    for (int c = 0; c < m_modelo->columnCount(); ++c) {
        int largura = fm.horizontalAdvance(m_modelo->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()) + 24;
        for (int r = 0; r < m_modelo->rowCount(); ++r)
            largura = std::max(largura, fm.horizontalAdvance(m_modelo->data(m_modelo->index(r, c), Qt::DisplayRole).toString()) + 24);
        DBGrid1->horizontalHeader()->resizeSection(c, std::max(largura, 50));
    }
    DBGrid1->setUpdatesEnabled(true);
}

// Closes the result but keeps the search object, so the same request can be searched again with
// another text.
void TConsulta::fecharResultado()
{
    if (m_pesquisa)
        m_pesquisa->Fechar();
    m_modelo->Recarregar();
}

void TConsulta::BitBtn2Click()
{
    shell::ResultadoDaConsulta r;
    if (m_pesquisa && m_pesquisa->Aberta()) {
        // Without a current cell the row is -1. With no open result the dialog still confirms,
        // with an empty answer.
        const int linha = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : -1;
        try {
            r = m_pesquisa->Resultado(linha);
        } catch (const Error &e) {
            MensagemOK(e.message());
            // The dialog stays open after a failure, so another row can be chosen.
            return;
        }
    }
    if (m_tag == 1)
        cdemp = r.cdemp;
    m_resultado = r;
    m_tag = 0;
    Edit1->clear();
    accept();
}

// Both accept and reject end here. Only an accepted close keeps m_resultado, which BitBtn2Click
// has filled just before.
void TConsulta::done(int r)
{
    if (r != QDialog::Accepted) {
        fecharResultado();
        m_resultado = {};
    }
    // Every close ends the company mode and empties the box.
    m_tag = 0;
    Edit1->clear();
    QDialog::done(r);
}

bool TConsulta::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Edit1 && event->type() == QEvent::FocusIn) {
        fecharResultado();
    } else if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            Pesquisar();
            // Pesquisar disables the button when no row is found; after Enter in the box it is
            // enabled in either case.
            BitBtn2->setEnabled(true);
            DBGrid1->setFocus();
            // Consumes the key, so Enter does not also reach the dialog's own handling.
            return true;
        }
    } else if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            BitBtn2->setFocus();
            return true;
        }
        // Compares the typed text, not the key code, so the digit works from the main row and the
        // keypad alike.
        if (k->text() == u"9") {
            fecharResultado();
            termo.clear();
            Edit1->setFocus();
            return true;
        }
    } else if (watched == StaticText8 && event->type() == QEvent::MouseButtonPress) {
        MensagemOK(u"para pesquisar uma palavra em qualquer parte do campo, basta dar espaço antes do texto de pesquisa!"_s);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace vx::app::forms
