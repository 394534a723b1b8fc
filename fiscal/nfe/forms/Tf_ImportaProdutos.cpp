#include "fiscal/nfe/forms/Tf_ImportaProdutos.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/TStyles.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"
#include "fiscal/nfe/emissao/RegrasDaNota.h"
#include "fiscal/nfe/forms/ControlesDaNFe.h"
#include "fiscal/nfe/forms/ModelosDaNota.h"

#include <algorithm>
#include <functional>

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QScreen>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::nfe {

const auto edit = controles::campo;

namespace {

QString preco(Decimal d) { return FormatarValor(d.toCurrency(), 2, 2); }

// The entry fields show their numbers without the thousands mark: a "."
// in them is the decimal comma (the keys put none there), so what a field
// shows is what leaving it reads back ("1.000" would come back as 1).
QString pesoNoCampo(Currency v) { return DinheiroSemMilhar(v); }
QString quantidadeNoCampo(Currency v) { return SemZerosNoFim(v.toString(4, false)); }
QString precoNoCampo(Decimal d) { return DinheiroSemMilhar(d.toCurrency()); }

// The grid's columns typed into in list mode: the weight, the quantity and
// the unit price, where the general discount's button sits.
constexpr int colunaDoPeso = 4;
constexpr int colunaDaQuantidade = 5;
constexpr int colunaDoPreco = 6;
constexpr int colunaDoTotal = 7;

// The list's grid: a cell that shows a widget (the price cell's button)
// gives it up while the cell is typed into, and gets it back after.
class GradeDoSeletor final : public QTableView
{
public:
    using QTableView::QTableView;
    std::function<void(const QModelIndex &)> antesDeEditar;
    std::function<void()> depoisDeEditar;

protected:
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override
    {
        const bool abre = index.isValid() && (index.flags() & Qt::ItemIsEditable)
                          && (trigger == AllEditTriggers || (trigger & editTriggers()));
        if (abre && indexWidget(index) && antesDeEditar)
            antesDeEditar(index);
        return QTableView::edit(index, trigger, event);
    }
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override
    {
        QTableView::closeEditor(editor, hint);
        if (depoisDeEditar)
            depoisDeEditar();
    }
};

// The panels over the grid's columns 5 to 7, in list mode and in search mode.
constexpr int primeiroPainelDoModo = 5;
const QStringList paineisDaLista{u"Qtde"_s, u"Unitário"_s, u"Total"_s};
const QStringList paineisDaBusca{u"Local "_s, u"Valor"_s, u"Embalagem"_s};
// The width of each grid column, of the status panel over it (its heading)
// and of the entry field under that panel.
constexpr int kLarguras[] = {80, 330, 50, 140, 70, 80, 90, 100, 50};

} // namespace

Tf_ImportaProdutos::Tf_ImportaProdutos(shell::IContextoDoMenu &contexto, RegrasDaNota &nota, QWidget *parent)
    : QWidget(parent), m_contexto(contexto), m_nota(nota),
      m_seletor(contexto.DM().Conexao(), contexto.EmpresaAtual().CDEMP())
{
    setObjectName(u"f_ImportaProdutos"_s);
    setWindowTitle(u"Importa Produtos"_s);
    // A window of one size, as the strip of fields over the grid is laid out for it.
    setFixedSize(1029, 664);
    {
        QPalette p = palette();
        p.setColor(QPalette::Window, TStyles::atual().BackgroundColor);
        setPalette(p);
        setAutoFillBackground(true);
    }
    m_seletor.ibgeMatriz = contexto.Sessao().ibgematriz;
    m_seletor.ibgeEmpresa = contexto.Sessao().ibgeemplog;
    m_seletor.todosOsSaldos = pode("PedidodeVendasVertodosossaldosestoque1");
    m_seletor.verFabricante = pode("PedidodeVendasVerfabricante1");
    NomeTab = new QComboBox(this);
    NomeTab->setObjectName(u"NomeTab"_s);
    NomeTab->installEventFilter(this);
    STBV = new QWidget(this);
    STBV->setObjectName(u"STBV"_s);
    auto *paineis = new QHBoxLayout(STBV);
    paineis->setContentsMargins(0, 0, 0, 0);
    paineis->setSpacing(0);
    for (const QString &t : {u"F3-Código"_s, u"Descrição"_s, u"Und"_s, u"Fabricante"_s, u"Peso"_s, u"Qtde"_s,
                             u"Unitário"_s, u"Total"_s, u" Emp"_s}) {
        auto *painel = new QLabel(t, STBV);
        painel->setFrameShape(QFrame::Panel);
        painel->setFrameShadow(QFrame::Sunken);
        painel->setFixedWidth(kLarguras[m_paineis.size()]);
        paineis->addWidget(painel);
        m_paineis << painel;
    }
    paineis->addStretch();
    DBEdit1 = edit(this, "DBEdit1");
    // A paste of other characters is kept out too; typed keys are refused
    // with a message by the event filter.
    DBEdit1->setValidator(new QRegularExpressionValidator(QRegularExpression(u"\\d*"_s), DBEdit1));
    DBEdit187 = edit(this, "DBEdit187");
    DBEdit4 = edit(this, "DBEdit4");
    DBEdit4->setMaxLength(5);
    Edit2 = edit(this, "Edit2");
    DBEdit2 = edit(this, "DBEdit2");
    DBEdit190 = edit(this, "DBEdit190");
    DBEdit191 = edit(this, "DBEdit191");
    for (QLineEdit *e : {DBEdit2, DBEdit190, DBEdit191})
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9,.]*"_s), e));
    for (QLineEdit *e : {DBEdit187, DBEdit4, Edit2})
        controles::emMaiusculas(e);
    auto *grade = new GradeDoSeletor(this);
    grade->antesDeEditar = [this](const QModelIndex &celula) {
        if (celula != m_celulaDoBotao)
            return;
        dbgven->setIndexWidget(celula, nullptr);
        m_botaoDoPreco = nullptr;
        m_celulaDoBotao = QPersistentModelIndex();
    };
    grade->depoisDeEditar = [this] { QTimer::singleShot(0, this, [this] { mostrarBotaoDoPreco(); }); };
    dbgven = grade;
    dbgven->setObjectName(u"dbgven"_s);
    m_modelo = new QStandardItemModel(this);
    dbgven->setModel(m_modelo);
    // The status panels are the headings; there is no indicator column.
    dbgven->horizontalHeader()->hide();
    dbgven->verticalHeader()->hide();
    // The weight, the quantity and (for a user who may change prices) the
    // price are typed into the list's cells; a search's results are only chosen.
    dbgven->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed);
    connect(m_modelo, &QStandardItemModel::itemChanged, this, [this](QStandardItem *item) {
        if (!m_preenchendo)
            gravarCelula(item->row(), item->column(), item->text());
    });
    for (QWidget *w :
         std::initializer_list<QWidget *>{dbgven, DBEdit1, DBEdit187, DBEdit4, Edit2, DBEdit2, DBEdit190, DBEdit191})
        w->installEventFilter(this);
    lbtotal = new QLabel(u"0,00"_s, this);
    lbtotal->setObjectName(u"lbtotal"_s);
    // Room for a large total, read whole as it changes.
    lbtotal->setMinimumWidth(140);
    BitBtn1 = controles::botao(this, "BitBtn1", u"Concluir"_s);

    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(u"Tabela Preço"_s, this));
    topo->addWidget(NomeTab, 1);
    auto *entrada = new QHBoxLayout;
    entrada->setSpacing(0);
    // The panels and the fields start where the grid's cells do, inside its frame.
    entrada->setContentsMargins(dbgven->frameWidth(), 0, 0, 0);
    STBV->layout()->setContentsMargins(dbgven->frameWidth(), 0, 0, 0);
    {
        int coluna = 0;
        for (QLineEdit *e : {DBEdit1, DBEdit187, DBEdit4, Edit2, DBEdit2, DBEdit190, DBEdit191}) {
            e->setFixedWidth(kLarguras[coluna++]);
            entrada->addWidget(e);
        }
    }
    entrada->addStretch();
    auto *base = new QHBoxLayout;
    base->addWidget(new QLabel(u"Total R$:"_s, this));
    base->addWidget(lbtotal);
    base->addStretch();
    base->addWidget(BitBtn1);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(topo);
    raiz->addWidget(STBV);
    raiz->addLayout(entrada);
    raiz->addWidget(dbgven, 1);
    raiz->addLayout(base);

    AplicaEstiloNasGrades(this);
    connect(NomeTab, &QComboBox::activated, this, &Tf_ImportaProdutos::NomeTabClick);
    connect(DBEdit1, &QLineEdit::editingFinished, this, &Tf_ImportaProdutos::DBEdit1Exit);
    connect(DBEdit4, &QLineEdit::editingFinished, this, &Tf_ImportaProdutos::DBEdit4Exit);
    connect(DBEdit2, &QLineEdit::editingFinished, this, &Tf_ImportaProdutos::DBEdit2Exit);
    connect(DBEdit190, &QLineEdit::editingFinished, this, &Tf_ImportaProdutos::DBEdit190Exit);
    // Enter and Tab go the way the fields are read.
    QWidget *ordem[] = {NomeTab, DBEdit1, DBEdit187, DBEdit4, Edit2, DBEdit2, DBEdit190, DBEdit191, dbgven, BitBtn1};
    for (std::size_t i = 1; i < std::size(ordem); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
    connect(DBEdit191, &QLineEdit::editingFinished, this, &Tf_ImportaProdutos::DBEdit191Exit);
    // A code typed is looked up (found, the quantity takes the focus), an
    // empty one moves on; the description and manufacturer boxes search
    // their text, and move on when nothing took the focus; the price moves
    // on by its exit, which posts the row. A point typed in the weight, the
    // quantity, the price and their cells is the decimal comma; the unit
    // takes its letters ("CX").
    const QString numerosOuVirgula = u"\nInforme somente números ou a vírgula!"_s;
    const auto pesquisaESegue = [this](QLineEdit *caixa) {
        return [this, caixa] {
            pesquisarPelaCaixa(caixa);
            return caixa->hasFocus();
        };
    };
    ui::TeclasDaTela::de(this)
        .enterAvanca({NomeTab, DBEdit187, DBEdit4, Edit2, DBEdit2, DBEdit190})
        .enterBusca(DBEdit1, [this] { DBEdit1Exit(); })
        .enterFaz(DBEdit187, pesquisaESegue(DBEdit187))
        .enterFaz(Edit2, pesquisaESegue(Edit2))
        .somenteDigitos(DBEdit1, u"\nInforme somente números!"_s)
        .decimal(DBEdit2, numerosOuVirgula)
        .decimal(DBEdit190, numerosOuVirgula)
        .decimal(DBEdit191, numerosOuVirgula)
        .colunasDecimais(dbgven, {colunaDoPeso, colunaDaQuantidade, colunaDoPreco});
    connect(BitBtn1, &QPushButton::clicked, this, &Tf_ImportaProdutos::BitBtn1Click);
    connect(dbgven->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &Tf_ImportaProdutos::mostrarBotaoDoPreco);
    FormShow();
}

Tf_ImportaProdutos::~Tf_ImportaProdutos()
{
    controles::desligarDosFilhos(this);
}

void Tf_ImportaProdutos::showEvent(QShowEvent *evento)
{
    QWidget::showEvent(evento);
    if (!ui::AberturaDaJanela(evento))
        return;
    // Opened as a window of its own: centred over the invoice that opened
    // it, else on its screen, once.
    if (m_centrada || !isWindow())
        return;
    m_centrada = true;
    QRect area;
    if (parentWidget() && parentWidget()->window()->isVisible())
        area = parentWidget()->window()->frameGeometry();
    else if (screen())
        area = screen()->availableGeometry();
    if (!area.isValid())
        return;
    QRect moldura = frameGeometry();
    moldura.moveCenter(area.center());
    move(moldura.topLeft());
}

bool Tf_ImportaProdutos::pode(const char *direito) const
{
    return m_contexto.Direitos().administrador() || m_contexto.Direitos().possui(QString::fromLatin1(direito));
}

bool Tf_ImportaProdutos::podeAlterarPreco() const
{
    return pode("PedidodeVendasAlterarPreos2") || pode("PedidodeVendasAlterarPreos1");
}

QStringList Tf_ImportaProdutos::PaineisDoSTBV() const
{
    QStringList textos;
    for (const QLabel *p : m_paineis)
        textos << p->text();
    return textos;
}

// The shown entry is not applied: the prices stay until the user picks one.
void Tf_ImportaProdutos::carregarTabelas()
{
    const QStringList tabelas = m_seletor.Tabelas();
    if (tabelas.isEmpty())
        return;
    const QSignalBlocker semAplicar(NomeTab);
    NomeTab->clear();
    NomeTab->addItems(tabelas);
    NomeTab->setCurrentIndex(0);
}

void Tf_ImportaProdutos::NomeTabEnter()
{
    if (!pode("Vendercomoutratabeladepreo1"))
        return;
    try {
        carregarTabelas();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void Tf_ImportaProdutos::FormShow()
{
    try {
        carregarTabelas();
        m_seletor.CarregarFiltro(m_contexto.UsuarioAtual().CDUSU());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    mostrarLista();
}

void Tf_ImportaProdutos::mostrarLista()
{
    // The cursor stays on the row being entered, else where it was.
    const int linha = m_atual >= 0 ? m_atual : (m_busca ? -1 : dbgven->currentIndex().row());
    m_busca = false;
    dbgven->setStyleSheet(u"QTableView { background: #FFFFFF; }"_s);
    const QScopedValueRollback preenchendo(m_preenchendo, true);
    m_modelo->clear();
    const bool precoEditavel = podeAlterarPreco();
    for (const auto &l : m_seletor.linhas) {
        QList<QStandardItem *> linhaDaGrade{new QStandardItem(QString::number(l.cditem)), new QStandardItem(l.deitem),
                                            new QStandardItem(l.und), new QStandardItem(l.marca),
                                            new QStandardItem(FormatarValor(l.peso, 2, 2)),
                                            new QStandardItem(FormatarValor(l.qtde, 0, 4)),
                                            new QStandardItem(preco(l.precpra)),
                                            new QStandardItem(FormatarValor(l.total(), 2, 2)),
                                            new QStandardItem(QString::number(l.cdemp))};
        for (int c = 0; c < linhaDaGrade.size(); ++c)
            linhaDaGrade[c]->setEditable(c == colunaDoPeso || c == colunaDaQuantidade
                                         || (c == colunaDoPreco && precoEditavel));
        m_modelo->appendRow(linhaDaGrade);
    }
    ajustarColunas();
    for (int i = 0; i < paineisDaLista.size(); ++i)
        m_paineis[primeiroPainelDoModo + i]->setText(paineisDaLista[i]);
    lbtotal->setText(FormatarValor(m_seletor.Total(), 2, 2));
    if (m_modelo->rowCount() > 0)
        dbgven->setCurrentIndex(m_modelo->index(std::clamp(linha, 0, m_modelo->rowCount() - 1), 0));
    mostrarBotaoDoPreco();
}

void Tf_ImportaProdutos::ajustarColunas()
{
    for (int c = 0; c < int(std::size(kLarguras)); ++c)
        dbgven->setColumnWidth(c, kLarguras[c]);
}

// The general discount is reached from the price cell of the current row,
// as long as the user may change prices.
void Tf_ImportaProdutos::mostrarBotaoDoPreco()
{
    const QModelIndex atual = dbgven->currentIndex();
    const QModelIndex celula = atual.isValid() ? m_modelo->index(atual.row(), colunaDoPreco) : QModelIndex();
    if (m_botaoDoPreco && m_celulaDoBotao == celula && celula.isValid() && !m_busca)
        return;
    // The view deletes the old cell widget later: the button may be the one
    // whose click is running.
    if (m_botaoDoPreco && m_celulaDoBotao.isValid())
        dbgven->setIndexWidget(m_celulaDoBotao, nullptr);
    m_botaoDoPreco = nullptr;
    m_celulaDoBotao = QPersistentModelIndex();
    if (m_busca || !celula.isValid() || !podeAlterarPreco())
        return;
    auto *botao = new QToolButton;
    botao->setObjectName(u"dbgvenEditButton"_s);
    botao->setText(u"..."_s);
    botao->setToolTip(u"Desconto geral nos itens"_s);
    botao->setFocusPolicy(Qt::NoFocus);
    connect(botao, &QToolButton::clicked, this, &Tf_ImportaProdutos::dbgvenEditButtonClick);
    // At the end of the cell, leaving the price readable.
    auto *celulaComBotao = new QWidget;
    auto *linha = new QHBoxLayout(celulaComBotao);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->addStretch();
    linha->addWidget(botao);
    dbgven->setIndexWidget(celula, celulaComBotao);
    m_botaoDoPreco = botao;
    m_celulaDoBotao = celula;
}

void Tf_ImportaProdutos::mostrarResultados()
{
    m_busca = true;
    mostrarBotaoDoPreco();
    for (int i = 0; i < paineisDaBusca.size(); ++i)
        m_paineis[primeiroPainelDoModo + i]->setText(paineisDaBusca[i]);
    // The results take a shorter grid than the window leaves it.
    dbgven->setFixedHeight(304);
    // The search mode's colour tells the two grids apart.
    dbgven->setStyleSheet(u"QTableView { background: #BAD5E9; } QTableView::item:selected { color: white; }"_s);
    const QScopedValueRollback preenchendo(m_preenchendo, true);
    m_modelo->clear();
    const Decimal f = m_seletor.fator();
    for (const auto &p : m_resultados) {
        const QList<QStandardItem *> linha{new QStandardItem(QString::number(p.cditem)), new QStandardItem(p.deitem),
                                           new QStandardItem(p.und), new QStandardItem(p.marca),
                                           new QStandardItem(FormatarValor(p.peso, 2, 2)),
                                           new QStandardItem(FormatarValor(p.saldoLocal, 0, 4)),
                                           new QStandardItem(preco(Decimal::fromCurrency(p.preco) * f)),
                                           // Under "Embalagem" and " Emp": the list's last columns, empty.
                                           new QStandardItem(), new QStandardItem()};
        // The stock tells its state by the colour of the whole row.
        QColor cor;
        switch (SeletorDeProdutos::CorDoResultado(p)) {
        case CorDoSaldo::SemEstoque: cor = QColor(255, 0, 0); break;
        case CorDoSaldo::AcimaDoMaximo: cor = QColor(0, 0, 255); break;
        case CorDoSaldo::AbaixoDoMinimo: cor = QColor(0, 128, 0); break;
        case CorDoSaldo::Padrao: break;
        }
        for (QStandardItem *i : linha) {
            i->setEditable(false);
            if (cor.isValid())
                i->setForeground(cor);
        }
        m_modelo->appendRow(linha);
    }
    ajustarColunas();
    dbgven->setFocus();
    if (m_modelo->rowCount() > 0)
        dbgven->setCurrentIndex(m_modelo->index(0, 1));
}

// A cell typed into and left: the row takes the value and is posted as an
// entered row is (a quantity that is not above 0 drops it), the total
// follows, and the cursor stays on that row.
void Tf_ImportaProdutos::gravarCelula(int linha, int coluna, const QString &texto)
{
    if (m_busca || linha < 0 || std::size_t(linha) >= m_seletor.linhas.size())
        return;
    LinhaDoSeletor &l = m_seletor.linhas[std::size_t(linha)];
    const auto valor = LerValor(texto);
    if (!valor) {
        MensagemOK(u"'"_s + texto + u"' não é um número válido."_s);
    } else if (coluna == colunaDoPeso) {
        l.peso = *valor;
    } else if (coluna == colunaDaQuantidade) {
        l.qtde = *valor;
    } else if (coluna == colunaDoPreco && podeAlterarPreco()) {
        l.precpra = Decimal::fromCurrency(*valor);
    }
    const std::size_t antes = m_seletor.linhas.size();
    m_seletor.Validar();
    acharLinhaEmEntrada();
    if (m_seletor.linhas.size() == antes) {
        // The row stays: its cells and the total shown again in place, the
        // editor that committed them still open on the view.
        const QScopedValueRollback preenchendo(m_preenchendo, true);
        const LinhaDoSeletor &posta = m_seletor.linhas[std::size_t(linha)];
        m_modelo->item(linha, colunaDoPeso)->setText(FormatarValor(posta.peso, 2, 2));
        m_modelo->item(linha, colunaDaQuantidade)->setText(FormatarValor(posta.qtde, 0, 4));
        m_modelo->item(linha, colunaDoPreco)->setText(preco(posta.precpra));
        m_modelo->item(linha, colunaDoTotal)->setText(FormatarValor(posta.total(), 2, 2));
        lbtotal->setText(FormatarValor(m_seletor.Total(), 2, 2));
        return;
    }
    // The row went: the grid is rebuilt once the view has closed its editor,
    // the cursor on the row that took its place.
    lbtotal->setText(m_seletor.linhas.empty() ? u"0,00"_s : FormatarValor(m_seletor.Total(), 2, 2));
    QTimer::singleShot(0, this, [this, linha] {
        mostrarLista();
        if (m_modelo->rowCount() > 0)
            dbgven->setCurrentIndex(m_modelo->index(std::min(linha, m_modelo->rowCount() - 1), colunaDaQuantidade));
    });
}

void Tf_ImportaProdutos::acharLinhaEmEntrada()
{
    const auto &l = m_seletor.linhas;
    const auto i = std::find_if(l.begin(), l.end(), [](const LinhaDoSeletor &r) { return r.emEntrada; });
    m_atual = i == l.end() ? -1 : int(i - l.begin());
}

void Tf_ImportaProdutos::descartarLinhaEmEntrada()
{
    if (m_atual >= 0 && std::size_t(m_atual) < m_seletor.linhas.size())
        m_seletor.linhas.erase(m_seletor.linhas.begin() + m_atual);
    m_atual = -1;
    for (QLineEdit *e : {DBEdit1, DBEdit187, DBEdit4, DBEdit2, DBEdit190, DBEdit191})
        e->clear();
}

void Tf_ImportaProdutos::desligarCampos()
{
    for (QLineEdit *e : {DBEdit1, DBEdit187, DBEdit4, DBEdit2, DBEdit190, DBEdit191})
        e->clear();
    DBEdit191->setReadOnly(!podeAlterarPreco());
}

void Tf_ImportaProdutos::religarCampos()
{
    if (m_atual < 0 || std::size_t(m_atual) >= m_seletor.linhas.size())
        return;
    const LinhaDoSeletor &l = m_seletor.linhas[std::size_t(m_atual)];
    DBEdit1->setText(QString::number(l.cditem));
    DBEdit187->setText(l.deitem);
    DBEdit4->setText(l.und);
    DBEdit2->setText(pesoNoCampo(l.peso));
    DBEdit190->setText(quantidadeNoCampo(l.qtde));
    DBEdit191->setText(precoNoCampo(l.precpra));
    DBEdit191->setReadOnly(l.itProd || !podeAlterarPreco());
}

void Tf_ImportaProdutos::NomeTabClick()
{
    // A blank entry applies no table and leaves the rows as they are.
    if (!NomeTab->currentText().trimmed().isEmpty())
        descartarLinhaEmEntrada();
    try {
        m_seletor.AplicarTabela(NomeTab->currentText(), pode("Venderabaixodopreomnimo1"));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    mostrarLista();
    if (m_modelo->rowCount() > 0)
        dbgven->setCurrentIndex(m_modelo->index(0, 0));
    DBEdit1->setFocus();
}

void Tf_ImportaProdutos::incluir(const ProdutoEncontrado &p, bool minimo, bool peloCodigo)
{
    const auto complemento = [this](int maximo) -> std::optional<QString> {
        bool ok = false;
        const QString t = QInputDialog::getText(this, u"Complemento do Item"_s,
                                                u"Máximo "_s + QString::number(maximo) + u" letras"_s,
                                                QLineEdit::Normal, QString(), &ok);
        return ok ? std::optional<QString>(t) : std::nullopt;
    };
    const auto r = peloCodigo ? m_seletor.IncluirPeloCodigo(p, complemento) : m_seletor.Incluir(p, minimo, complemento);
    if (r == SeletorDeProdutos::Resultado::Duplicado) {
        MensagemOK(SeletorDeProdutos::MensagemDuplicado());
        mostrarLista();
        DBEdit1->setFocus();
        return;
    }
    if (r != SeletorDeProdutos::Resultado::Incluido)
        return;
    for (LinhaDoSeletor &l : m_seletor.linhas)
        l.emEntrada = false;
    m_seletor.linhas.back().emEntrada = true;
    m_atual = int(m_seletor.linhas.size()) - 1;
    // The code field is the row's code: it shows the product found, also
    // when a barcode or a search found it.
    DBEdit1->setText(QString::number(m_seletor.linhas.back().cditem));
    DBEdit187->setText(m_seletor.linhas.back().deitem);
    DBEdit4->setText(m_seletor.linhas.back().und);
    DBEdit2->setText(pesoNoCampo(m_seletor.linhas.back().peso));
    DBEdit190->setText(quantidadeNoCampo(m_seletor.linhas.back().qtde));
    DBEdit191->setText(precoNoCampo(m_seletor.linhas.back().precpra));
    DBEdit191->setReadOnly(m_seletor.linhas.back().itProd
                           || (!pode("PedidodeVendasAlterarPreos1") && !pode("PedidodeVendasAlterarPreos2")));
    mostrarLista();
    DBEdit190->setFocus();
}

void Tf_ImportaProdutos::DBEdit1Exit()
{
    const QString codigo = DBEdit1->text().trimmed();
    if (codigo.isEmpty())
        return;
    // The code shown is the row found: leaving it looks nothing up again.
    if (m_atual >= 0 && std::size_t(m_atual) < m_seletor.linhas.size()
        && codigo == QString::number(m_seletor.linhas[std::size_t(m_atual)].cditem))
        return;
    DBEdit1->clear();
    try {
        const auto p = m_seletor.BuscarPorCodigo(codigo);
        if (!p) {
            MensagemOK(SeletorDeProdutos::MensagemNaoEncontrado());
            DBEdit1->setFocus();
            return;
        }
        incluir(*p, false, true);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

bool Tf_ImportaProdutos::buscar(QLineEdit *caixa, bool porFabricante)
{
    if (caixa->text().trimmed().isEmpty())
        return false;
    try {
        m_resultados = porFabricante ? m_seletor.BuscarPorFabricante(caixa->text())
                                     : m_seletor.BuscarPorDescricao(caixa->text());
    } catch (const Error &e) {
        // A filter line that does not parse stops the search; the list stays.
        MensagemDoErro(e);
        return false;
    }
    if (m_resultados.empty()) {
        MensagemOK(SeletorDeProdutos::MensagemNaoEncontrado());
        DBEdit1->setFocus();
        return false;
    }
    return true;
}

void Tf_ImportaProdutos::DBEdit187Buscar()
{
    // An empty box searches the previous text again.
    if (DBEdit187->text().trimmed().isEmpty()) {
        if (m_descricaoAnterior.trimmed().isEmpty())
            return;
        DBEdit187->setText(m_descricaoAnterior);
    }
    m_descricaoAnterior = DBEdit187->text();
    if (buscar(DBEdit187, false))
        mostrarResultados();
}

void Tf_ImportaProdutos::Edit2Buscar()
{
    if (!buscar(Edit2, true))
        return;
    Edit2->clear();
    mostrarResultados();
}

void Tf_ImportaProdutos::pesquisarPelaCaixa(QLineEdit *caixa)
{
    // A row of code 0 is searched for no further.
    if (m_atual >= 0 && std::size_t(m_atual) < m_seletor.linhas.size()
        && m_seletor.linhas[std::size_t(m_atual)].cditem == 0)
        return;
    if (caixa == DBEdit187)
        DBEdit187Buscar();
    else
        Edit2Buscar();
}

void Tf_ImportaProdutos::EscolherResultado(int linha, QChar tecla)
{
    if (linha < 0 || std::size_t(linha) >= m_resultados.size() || m_resultados[std::size_t(linha)].deitem.isEmpty())
        return;
    // The row found before the search and not yet left by its price (the
    // box was entered empty beside it) is given up, as it was never posted:
    // it must not reach the list past its own release.
    descartarLinhaEmEntrada();
    const std::size_t antes = m_seletor.linhas.size();
    incluir(m_resultados[std::size_t(linha)], tecla == u'2');
    // A company with representatives keeps room under a chosen product's grid.
    if (m_seletor.linhas.size() > antes && m_contexto.Sessao().RepreSN)
        dbgven->setFixedHeight(270);
}

void Tf_ImportaProdutos::DBEdit4Exit()
{
    if (m_atual < 0 || std::size_t(m_atual) >= m_seletor.linhas.size())
        return;
    m_seletor.linhas[std::size_t(m_atual)].und = DBEdit4->text().trimmed().toUpper().left(5);
}

void Tf_ImportaProdutos::DBEdit2Exit()
{
    if (m_atual < 0 || std::size_t(m_atual) >= m_seletor.linhas.size())
        return;
    if (const auto v = LerValor(QString(DBEdit2->text()).replace(u'.', u',')))
        m_seletor.linhas[std::size_t(m_atual)].peso = *v;
}

void Tf_ImportaProdutos::DBEdit190Exit()
{
    if (m_atual < 0 || std::size_t(m_atual) >= m_seletor.linhas.size())
        return;
    if (const auto v = LerValor(QString(DBEdit190->text()).replace(u'.', u',')))
        m_seletor.linhas[std::size_t(m_atual)].qtde = *v;
}

void Tf_ImportaProdutos::DBEdit191Exit()
{
    // Without a quantity the entry goes back to the code, a row found or
    // not; without a price it stays for one.
    if (DBEdit190->text().trimmed().isEmpty()) {
        DBEdit1->setFocus();
        return;
    }
    if (DBEdit191->text().trimmed().isEmpty()) {
        DBEdit191->setFocus();
        return;
    }
    // Nothing found to post: the next code.
    if (m_atual < 0 || std::size_t(m_atual) >= m_seletor.linhas.size()) {
        DBEdit1->clear();
        DBEdit1->setFocus();
        return;
    }
    LinhaDoSeletor &l = m_seletor.linhas[std::size_t(m_atual)];
    if (const auto v = LerValor(QString(DBEdit191->text()).replace(u'.', u',')); v && !DBEdit191->isReadOnly())
        l.precpra = Decimal::fromCurrency(*v);
    if (!liberarLinhaEmEntrada())
        return;
    l.emEntrada = false;
    m_seletor.Validar();
    m_atual = -1;
    mostrarLista();
    // A new row is begun: its code is still to be typed.
    DBEdit1->clear();
    DBEdit1->setFocus();
}

bool Tf_ImportaProdutos::liberarLinhaEmEntrada()
{
    if (m_atual < 0 || std::size_t(m_atual) >= m_seletor.linhas.size())
        return true;
    const LinhaDoSeletor &l = m_seletor.linhas[std::size_t(m_atual)];
    if (!l.liberadoComSenha || m_contexto.Direitos().administrador()
        || controles::liberadoComSenha(m_contexto, u"Venda só liberada com senha:"_s))
        return true;
    MensagemOK(u"A venda deste produto não foi autorizada!"_s);
    m_seletor.linhas.erase(m_seletor.linhas.begin() + m_atual);
    m_atual = -1;
    mostrarLista();
    DBEdit1->clear();
    DBEdit1->setFocus();
    return false;
}

void Tf_ImportaProdutos::dbgvenEditButtonClick()
{
    // A point typed in the percentage is its comma, as in every number of
    // the screen ("2.5" is 2,5 %, not 25 %).
    const std::optional<QString> resposta =
        controles::pedirValor(this, u"Desconto geral nos itens"_s, u"Percentual"_s, u"0,00"_s);
    if (!resposta)
        return;
    const QString t = *resposta;
    const auto p = LerValor(t);
    if (!p) {
        MensagemOK(u"'"_s + t + u"' não é um número válido."_s);
        return;
    }
    // A row still being entered is posted first and discounted with the
    // others, with the release its product asks for (refused, it goes):
    // left half entered behind the emptied fields, it would lose its
    // discount to the price they showed, or reach the list unreleased with
    // the next code.
    if (liberarLinhaEmEntrada() && m_atual >= 0) {
        m_seletor.linhas[std::size_t(m_atual)].emEntrada = false;
        m_atual = -1;
    }
    m_seletor.DescontoGeral(*p);
    acharLinhaEmEntrada();
    mostrarLista();
    if (m_modelo->rowCount() > 0)
        dbgven->setCurrentIndex(m_modelo->index(0, 0));
    // No row is being entered: the fields wait for the next code.
    desligarCampos();
    DBEdit1->setFocus();
}

void Tf_ImportaProdutos::BitBtn1Click()
{
    // A row still being entered goes with the others: one that is sold only
    // with a supervisor's release asks for it here, as leaving its price
    // does; refused, it leaves the list and the picker stays open.
    if (!liberarLinhaEmEntrada())
        return;
    try {
        m_seletor.Validar();
        m_seletor.Devolver(m_nota);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    close();
}

namespace {

// The focus moved by the user into or out of a box, not lent to a popup
// or to another window (a dialog) and given back.
bool movidoPeloUsuario(const QEvent *evento)
{
    const Qt::FocusReason motivo = static_cast<const QFocusEvent *>(evento)->reason();
    return motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason;
}

} // namespace

bool Tf_ImportaProdutos::eventFilter(QObject *objeto, QEvent *evento)
{
    // Coming back from its own popup is no entering.
    if (objeto == NomeTab && evento->type() == QEvent::FocusIn
        && static_cast<QFocusEvent *>(evento)->reason() != Qt::PopupFocusReason)
        NomeTabEnter();
    // Leaving the list (not for its popup, nor with the window) goes on in
    // the description box, wherever the focus was headed.
    if (objeto == NomeTab && evento->type() == QEvent::FocusOut) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(evento)->reason();
        if (motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason && !NomeTab->view()->isVisible())
            DBEdit187->setFocus(Qt::OtherFocusReason);
    }
    // Entering the code field (coming back from a dialog or a popup is no
    // entering) begins a new row: the description box is emptied and a row
    // found but not yet left by its price, whose code the field stands
    // for, is given up.
    if (objeto == DBEdit1 && evento->type() == QEvent::FocusIn && movidoPeloUsuario(evento)) {
        DBEdit187->clear();
        if (m_atual >= 0) {
            descartarLinhaEmEntrada();
            mostrarLista();
        }
    }
    // Entering the description box while it shows a text gives up the row
    // being entered; the text stays, to be searched or typed over.
    if (objeto == DBEdit187 && evento->type() == QEvent::FocusIn && movidoPeloUsuario(evento) && m_atual >= 0
        && !DBEdit187->text().isEmpty()) {
        const QString texto = DBEdit187->text();
        descartarLinhaEmEntrada();
        DBEdit187->setText(texto);
        mostrarLista();
    }
    // So does entering the manufacturer box while it shows a text (one that
    // found nothing; a search that finds empties it).
    if (objeto == Edit2 && evento->type() == QEvent::FocusIn && movidoPeloUsuario(evento) && m_atual >= 0
        && !Edit2->text().isEmpty()) {
        descartarLinhaEmEntrada();
        mostrarLista();
    }
    // Leaving the description box: the row being entered takes its text as
    // its description.
    if (objeto == DBEdit187 && evento->type() == QEvent::FocusOut && movidoPeloUsuario(evento) && m_atual >= 0
        && std::size_t(m_atual) < m_seletor.linhas.size()) {
        LinhaDoSeletor &l = m_seletor.linhas[std::size_t(m_atual)];
        if (l.cditem != 0 || !l.deitem.isEmpty() || !l.marca.isEmpty()) {
            l.deitem = DBEdit187->text().left(60);
            // A search's results stay in the grid; the list shows the text
            // when it is back.
            if (!m_busca)
                mostrarLista();
        }
    }
    // Coming back from a dialog or another window is no entering: the
    // fields may just have been filled for the row the dialog completed.
    if (objeto == dbgven && evento->type() == QEvent::FocusIn) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(evento)->reason();
        if (motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason)
            desligarCampos();
    }
    // Leaving the grid (not for a cell's editor, a popup or another window)
    // returns it to the working list, and the fields to the row being entered.
    if (objeto == dbgven && evento->type() == QEvent::FocusOut) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent *>(evento)->reason();
        QWidget *destino = QApplication::focusWidget();
        if (motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason
            && !(destino && dbgven->isAncestorOf(destino))) {
            if (m_busca)
                mostrarLista();
            religarCampos();
        }
    }
    if (evento->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(evento);
        if (objeto == DBEdit1 && k->key() == Qt::Key_Down) {
            // The code being typed is dropped, not looked up, on the way
            // down, and so is a row found but not yet left by its price.
            DBEdit1->clear();
            if (m_atual >= 0) {
                descartarLinhaEmEntrada();
                mostrarLista();
            }
            dbgven->setFocus();
            if (!dbgven->currentIndex().isValid() && m_modelo->rowCount() > 0)
                dbgven->setCurrentIndex(m_modelo->index(0, 0));
            return true;
        }
        if (objeto == DBEdit1 && k->key() == Qt::Key_F3) {
            DBEdit1->setFocus();
            DBEdit1->selectAll();
            return true;
        }
        // Right arrow in the empty description box brings the previous
        // search back, selected, to be searched again or changed.
        if (objeto == DBEdit187 && k->key() == Qt::Key_Right && DBEdit187->text().isEmpty()
            && !m_descricaoAnterior.isEmpty()) {
            DBEdit187->setText(m_descricaoAnterior);
            DBEdit187->selectAll();
            return true;
        }
        // Down searches in place; Enter is the screen's keys' (it searches
        // and leaves the box).
        if ((objeto == DBEdit187 || objeto == Edit2) && k->key() == Qt::Key_Down) {
            pesquisarPelaCaixa(static_cast<QLineEdit *>(objeto));
            return true;
        }
        if (objeto == dbgven) {
            if (m_busca && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->text() == u"1"_s
                            || k->text() == u"2"_s)) {
                EscolherResultado(dbgven->currentIndex().row(), k->text() == u"2"_s ? u'2' : u'1');
                return true;
            }
            if (!m_busca && k->key() == Qt::Key_Delete && dbgven->currentIndex().isValid()) {
                m_seletor.linhas.erase(m_seletor.linhas.begin() + dbgven->currentIndex().row());
                acharLinhaEmEntrada();
                mostrarLista();
                return true;
            }
            if (k->key() == Qt::Key_Escape || k->key() == Qt::Key_F3 || (!m_busca && k->text() == u"+"_s)) {
                // Esc backs out of the row being entered as well.
                if (k->key() == Qt::Key_Escape && m_atual >= 0) {
                    descartarLinhaEmEntrada();
                    mostrarLista();
                } else if (m_busca) {
                    mostrarLista();
                }
                DBEdit1->setFocus();
                return true;
            }
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

} // namespace vx::nfe
