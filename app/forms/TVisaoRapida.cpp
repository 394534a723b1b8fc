/*
 * Shows products in an editable grid, loaded page by page from a filter, with function keys for
 * lookups, mass changes, copying and export. The widget turns keys into actions, the table model
 * holds the loaded rows and formats them, and a shared rules object does the reading and saving. A
 * cell edit is saved at once through the model, while mass changes go straight to the rules object
 * and are followed by a reload. Opening the view applies the user's rights first, because they
 * decide which columns show and which cells can be edited. A reload resets the model, so indexes
 * taken before it can't be used afterwards.
 */
#include "app/forms/TVisaoRapida.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "core/ui/FormHelpers.h"

#include <QPointer>
#include <QBrush>
#include <QDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

#include <functional>

#include <functional>
#include <set>

namespace vx::app::forms {

using namespace Qt::StringLiterals;
using shell::VisaoRapidaDeProdutos;

namespace {

// One grid column: the field it shows, its heading, and whether it stays read-only whatever the
// user's rights are.
struct ColunaDaGrade
{
    const char *campo;
    const char *titulo;
    bool somenteLeitura = false;
};

// The order here is the column order of the grid, and headings, read-only checks and field lookups
// all index this table by column number. Field names must be in upper case, because ColunaDoCampo
// converts the name it looks for to upper case. MARKUP has no heading since the constructor hides
// its column.
const ColunaDaGrade Grade[] = {
    {"ATIVOSN", "*"},
    {"CDEMP", "Emp", true},
    {"CDITEM", "Código", true},
    {"BARCODEIT", "CD.Barras"},
    {"DEITEM", "Descrição"},
    {"COD_DO_FAB", "Cod. Fab"},
    {"UNDVEN", "Und"},
    {"CODCST", "CST"},
    {"CEST", "CEST"},
    {"CLASFIS", "NCM"},
    {"CDFOR", "CodFor"},
    {"MRCITEM", "Fabricante"},
    {"MARGEM", "Margem"},
    {"VALCMP", "Compra"},
    {"CUSTO", "Custo "},
    {"PRECO", "Preço "},
    {"PRECOMIN", "Mínimo "},
    {"PRECOATAC", "Atacado"},
    {"PERCOM", "Com>Min"},
    {"PCOMPRCMIN", "Com<=Min"},
    {"MARKUP", "", true},
    {"CDGRUIT", "Grupo"},
    {"SLDATUAL", "Saldo ", true},
    {"PESOBR", "Peso Kg"},
    {"SUBGRU", "Sub Grupo"},
    {"EMINITEM", "Est. Minimo"},
    {"QTEMBITEM", "Embalagem"},
    {"OBSITEM", "Observações do Item"},
    {"DTALTERACAO", "Alteração", true},
    {"LOCFOTITEM", "Fotografia"},
};

QString decimalDeAteDuas(double v)
{
    QString t = Currency::fromDouble(v).toString(2);
    // ",0.##": no trailing zero decimals.
    if (t.endsWith(u",00"_s))
        t.chop(3);
    else if (t.contains(u',') && t.endsWith(u'0'))
        t.chop(1);
    return t;
}

shell::PedidoDeConsulta consulta(QStringList campos, QStringList titulos, const char *tabela, const char *retorno)
{
    shell::PedidoDeConsulta p;
    p.campos = std::move(campos);
    p.titulos = std::move(titulos);
    p.tabela = QString::fromLatin1(tabela);
    p.campoRetorno = QString::fromLatin1(retorno);
    return p;
}

// The keys that give the marked rows one new value: from the lookup of the
// table, or (without one) typed into an input box.
struct AlteracaoEmMassa
{
    int tecla;
    const char *coluna;
    // Null means the new value is typed by the user, and the three fields after it are then null
    // too. Otherwise campos and titulos are comma-separated lists paired by position, and retorno
    // names the field whose value is taken.
    const char *tabela;
    const char *campos;
    const char *titulos;
    const char *retorno;
    const char *pergunta;
};
// The rights of the view: prices, descriptions, and the product register's
// own, which the mass changes and the stock dialog's editing mode ask.
const QString DireitoDePrecos = u"EstoquecadastrodeProdutosAlterar1"_s;
const QString DireitoDeDescricao = u"cadprodutoAlterarDesc"_s;
const QString DireitoDoCadastro = u"Itens1"_s;
// Read-only as a group for a user without the price right. PRECOATAC belongs here as well,
// although AplicarDireitos decides its visibility apart from the others because that also depends
// on the company.
constexpr const char *CamposDePreco[] = {"MARGEM", "VALCMP", "CUSTO", "PRECO", "PRECOMIN", "PERCOM", "PCOMPRCMIN",
                                         "PRECOATAC"};

// A key added here must also be in the set of handled keys in DBGrid1KeyDown, which turns other
// keys away before this table is searched.
const AlteracaoEmMassa AlteracoesEmMassa[] = {
    {Qt::Key_F3, "CDFOR", nullptr, nullptr, nullptr, nullptr,
     "Deseja alterar todos itens selecionados para o novo Código Fornecedor?"},
    {Qt::Key_F5, "CEST", "t_cest", "CEST,NCM,DESCRICAO", "CEST,NCM,DESCRICAO", "cest",
     "Deseja alterar todos itens selecionados para a nova CEST?"},
    {Qt::Key_F8, "CODCST", "t_cst", "decst,codcst", "Descrição,Código", "codcst",
     "Deseja alterar todos itens selecionados para a nova Situação Tributária?"},
    {Qt::Key_F9, "CLASFIS", nullptr, nullptr, nullptr, nullptr,
     "Deseja alterar todos itens selecionados para o novo NCM?"},
    {Qt::Key_F10, "CDGRUIT", "t_gritens", "degru,cdgru", "Descrição,Código", "cdgru",
     "Deseja alterar todos itens selecionados para o novo Grupo?"},
    {Qt::Key_F11, "SUBGRU", "t_subgr", "desub,cdsub", "Descrição,Código", "cdsub",
     "Deseja alterar todos itens selecionados para o novo Sub-Grupo?"},
};

// The page's rows as the export sees them: one column per field marked for
// export, titled by its label, its values as numbers, dates and texts.
class ExportacaoDaVisaoRapida final : public QAbstractTableModel
{
public:
    // Only a reference to the rows is kept, so the list must outlive this model and stay unchanged
    // while the export reads it.
    explicit ExportacaoDaVisaoRapida(const QList<shell::LinhaDaVisaoRapida> &linhas) : m_linhas(linhas) {}
    int rowCount(const QModelIndex &pai = {}) const override { return pai.isValid() ? 0 : int(m_linhas.size()); }
    int columnCount(const QModelIndex &pai = {}) const override
    {
        return pai.isValid() ? 0 : int(VisaoRapidaDeProdutos::CamposDaExportacao().size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        return VisaoRapidaDeProdutos::ValorDaExportacao(m_linhas.at(index.row()),
                                                        VisaoRapidaDeProdutos::CamposDaExportacao().at(index.column()).first);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
            return {};
        const auto &[campo, rotulo] = VisaoRapidaDeProdutos::CamposDaExportacao().at(section);
        if (role == Qt::DisplayRole)
            return rotulo;
        // The display role gives the label for people; this role gives the field name behind the
        // same column.
        if (role == Qt::UserRole)
            return campo;
        return {};
    }

private:
    const QList<shell::LinhaDaVisaoRapida> &m_linhas;
};

} // namespace

ModeloDaVisaoRapida::ModeloDaVisaoRapida(VisaoRapidaDeProdutos &regras, shell::ContextoDaVisaoRapida contexto,
                                         QObject *parent)
    : QAbstractTableModel(parent), m_regras(regras), m_contexto(std::move(contexto))
{
}

// Built once, on the first call, from the grid table, so position n here is grid column n.
const QStringList &ModeloDaVisaoRapida::Campos()
{
    static const QStringList campos = [] {
        QStringList l;
        for (const ColunaDaGrade &c : Grade)
            l << QString::fromLatin1(c.campo);
        return l;
    }();
    return campos;
}

// Gives -1 for a field the grid does not have. The case of the name does not matter: "preco" and
// "PRECO" both give 15.
int ModeloDaVisaoRapida::ColunaDoCampo(const QString &campo)
{
    return int(Campos().indexOf(campo.toUpper()));
}

// Replaces the whole content with the first page of the filter. The full count is kept apart from
// the loaded rows, because the difference between them is what makes the view ask for more. The
// filter is kept for fetchMore and Recarregar, which need the same conditions again.
void ModeloDaVisaoRapida::Abrir(const shell::FiltroDeProdutos &filtro)
{
    beginResetModel();
    m_filtro = filtro;
    m_total = m_regras.Contar(filtro);
    m_linhas = m_regras.Pagina(filtro, 0, TamanhoDaPagina);
    m_aberto = true;
    endResetModel();
}

// Goes back to the first page of the same filter and does nothing on a closed view. Being a model
// reset, it also drops the grid's selection and current cell.
void ModeloDaVisaoRapida::Recarregar()
{
    if (m_aberto)
        Abrir(m_filtro);
}

void ModeloDaVisaoRapida::Fechar()
{
    beginResetModel();
    m_aberto = false;
    m_filtro = {};
    m_linhas.clear();
    m_total = 0;
    endResetModel();
}

int ModeloDaVisaoRapida::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_linhas.size());
}

int ModeloDaVisaoRapida::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(std::size(Grade));
}

// With 250 products counted and 100 loaded there is more to fetch; once the loaded rows reach the
// count there is not.
bool ModeloDaVisaoRapida::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_linhas.size() < m_total;
}

void ModeloDaVisaoRapida::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    const QList<shell::LinhaDaVisaoRapida> mais = m_regras.Pagina(m_filtro, int(m_linhas.size()), TamanhoDaPagina);
    // Fewer products may exist now than were counted. Lowering the total to what is loaded makes
    // canFetchMore false, which also ends the loops in exportar and copiarParaTodas that fetch
    // until nothing is left.
    if (mais.isEmpty()) {
        m_total = int(m_linhas.size());
        return;
    }
    // The last row number is inclusive: 50 new rows after 100 loaded ones are announced as 100 to
    // 149. The announcement has to come before the list grows.
    beginInsertRows({}, int(m_linhas.size()), int(m_linhas.size() + mais.size() - 1));
    m_linhas << mais;
    endInsertRows();
}

// Display and edit roles give the same formatted text, so a cell editor opens on what the grid
// shows, and copiarParaTodas copies that same value.
QVariant ModeloDaVisaoRapida::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_linhas.size())
        return {};
    const shell::LinhaDaVisaoRapida &l = m_linhas.at(index.row());
    const QString campo = Campos().at(index.column());
    if (role == Qt::BackgroundRole)
        // The rows are counted from 1: odd ones white, even ones light grey.
        return QBrush((index.row() + 1) % 2 ? QColor(0xFF, 0xFF, 0xFF) : QColor(0xEF, 0xEF, 0xEF));
    if (role == Qt::ForegroundRole)
        return QBrush(Qt::black);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    // MARKUP is calculated from the row rather than read as a field, so it is answered before the
    // general lookup. A row for which no markup can be given shows an empty cell.
    if (campo == u"MARKUP") {
        const auto m = l.Markup();
        return m ? m->toString(2) : QString();
    }
    const QVariant v = VisaoRapidaDeProdutos::Valor(l, campo);
    if (v.userType() == qMetaTypeId<Currency>())
        return campo == u"MARGEM" ? v.value<Currency>().toString(2, false) : v.value<Currency>().toString(2);
    if (v.typeId() == QMetaType::Double)
        return decimalDeAteDuas(v.toDouble());
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().isValid() ? v.toDateTime().toString(u"dd/MM/yyyy HH:mm"_s) : QString();
    return v;
}

QVariant ModeloDaVisaoRapida::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount())
        return QString::fromUtf8(Grade[section].titulo);
    return QAbstractTableModel::headerData(section, orientation, role);
}

// Only stores the flags and does not notify the view; TVisaoRapida::Abrir calls it through
// AplicarDireitos before the model is reset, so the new rows are shown under the new rights.
void ModeloDaVisaoRapida::DefinirDireitos(bool alterarProdutos, bool alterarPrecos, bool alterarDescricao)
{
    m_alterarProdutos = alterarProdutos;
    m_alterarPrecos = alterarPrecos;
    m_alterarDescricao = alterarDescricao;
}

// The checks run from the widest to the narrowest: no product right locks the whole grid, no price
// right locks the price fields, and last come the columns fixed as read-only and the description
// with its own right. A user with the product right alone can edit UNDVEN, but not PRECO or
// DEITEM. A column outside the grid counts as read-only.
bool ModeloDaVisaoRapida::SomenteLeitura(int coluna) const
{
    if (coluna < 0 || coluna >= int(std::size(Grade)) || !m_alterarProdutos)
        return true;
    const QString campo = Campos().at(coluna);
    if (!m_alterarPrecos)
        for (const char *preco : CamposDePreco)
            if (campo == QLatin1StringView(preco))
                return true;
    return Grade[coluna].somenteLeitura || (campo == u"DEITEM" && !m_alterarDescricao);
}

Qt::ItemFlags ModeloDaVisaoRapida::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && !SomenteLeitura(index.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool ModeloDaVisaoRapida::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || SomenteLeitura(index.column()))
        return false;
    // The edit is made on a copy and reaches m_linhas only after the save, so when the value is
    // refused or the save fails the grid still holds the old row. The old prices are taken before
    // the new value goes in, because the save receives both.
    shell::LinhaDaVisaoRapida l = m_linhas.at(index.row());
    const shell::PrecosAntigos antigos{l.valcmp, l.custo, l.preco, l.precomin, l.precoatac};
    try {
        VisaoRapidaDeProdutos::DefinirValor(l, Campos().at(index.column()), value);
        m_regras.GravarLinha(l, antigos, m_contexto);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return false;
    }
    m_linhas[index.row()] = l;
    // The whole row is announced, not just the edited cell, since values such as MARKUP are worked
    // out from other fields of the row.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    return true;
}

TVisaoRapida::TVisaoRapida(shell::IContextoDoMenu &contexto, QWidget *parent) : QWidget(parent), m_ctx(contexto)
{
    setObjectName(u"saldoest_visao"_s);
    m_regras = std::make_unique<VisaoRapidaDeProdutos>(contexto.DM().Conexao(), contexto.Relogio());
    // The rules object is created first because the model is given a reference to it. The
    // constructor's parameter hides the method of the same name, hence the explicit this.
    m_modelo = std::make_unique<ModeloDaVisaoRapida>(*m_regras, this->contexto());

    auto *lay = new QVBoxLayout(this);
    Label3 = new QLabel(u"Alterar (Enter) | Pesquisar (F1) | Fornecedor (F3) | Saldos (F4) | CEST (F5) | Excel (F6) | "
                        "Copia P/ Todos (F7) | Situação Trib. (F8) | NCM (F9) | Grupos (F10) | SubGrupos (F11)"_s,
                        this);
    lay->addWidget(Label3);
    dbDescricaoFat = new QLineEdit(this);
    dbDescricaoFat->setObjectName(u"dbDescricaoFat"_s);
    dbDescricaoFat->setToolTip(u"Salvar e ir para o próximo registro (F5)"_s);
    dbDescricaoFat->installEventFilter(this);
    lay->addWidget(dbDescricaoFat);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setToolTip(u"(*) disponivel pra venda | Ir para Descrição de faturamento (F!2)"_s);
    DBGrid1->setModel(m_modelo.get());
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid1->setColumnHidden(ModeloDaVisaoRapida::ColunaDoCampo(u"MARKUP"_s), true);
    DBGrid1->installEventFilter(this);
    lay->addWidget(DBGrid1, 1);
    // This must follow setModel, which gives the view a new selection model. The signal fires on a
    // change of row, so moving between columns of one row keeps text typed in the description but
    // not yet saved.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &atual) {
                dbDescricaoFat->setText(atual.isValid() ? m_modelo->Linha(atual.row()).defat : QString());
            });
}

TVisaoRapida::~TVisaoRapida() = default;

// The company and session values that go with a save, read from the menu context at each call.
shell::ContextoDaVisaoRapida TVisaoRapida::contexto() const
{
    return {m_ctx.EmpresaAtual().CDEMP(), m_ctx.Sessao().ibgeemplog, m_ctx.Sessao().ibgematriz, m_ctx.Sessao().usuario};
}

void TVisaoRapida::AplicarDireitos()
{
    // The rights themselves, never a menu item's state: a screen may switch
    // an item off while it is open, and an item's state is not a right.
    const shell::DireitosDoUsuario &direitos = m_ctx.Direitos();
    const bool precos = direitos.possui(DireitoDePrecos);
    for (const char *campo : {"MARGEM", "VALCMP", "CUSTO", "PRECO", "PRECOMIN", "PERCOM", "PCOMPRCMIN"})
        DBGrid1->setColumnHidden(ModeloDaVisaoRapida::ColunaDoCampo(QString::fromLatin1(campo)), !precos);
    // The wholesale price needs both the price right and a company marked as wholesaler; " s "
    // counts as marked, since blanks and case are ignored.
    const bool atacado = m_ctx.EmpresaAtual().ATACADISTA().trimmed().compare(u"S", Qt::CaseInsensitive) == 0;
    DBGrid1->setColumnHidden(ModeloDaVisaoRapida::ColunaDoCampo(u"PRECOATAC"_s), !(precos && atacado));
    const bool cadastro = direitos.possui(DireitoDoCadastro);
    m_modelo->DefinirDireitos(cadastro, precos, direitos.possui(DireitoDeDescricao));
    // The billing description is a field of the product register like the
    // grid's cells: without its right it is shown, never written.
    dbDescricaoFat->setReadOnly(!cadastro);
}

void TVisaoRapida::Abrir(const shell::FiltroDeProdutos &filtro)
{
    AplicarDireitos();
    m_modelo->Abrir(filtro);
    // The cursor starts on the price of the first product, with the first column as fallback if
    // the grid has no such field. An empty result leaves no current cell, and the keys that need
    // one check for that.
    const int preco = ModeloDaVisaoRapida::ColunaDoCampo(u"PRECO"_s);
    if (m_modelo->rowCount() > 0)
        DBGrid1->setCurrentIndex(m_modelo->index(0, preco >= 0 ? preco : 0));
    DBGrid1->setFocus();
}

void TVisaoRapida::Fechar()
{
    m_modelo->Fechar();
}

// The selection is made of cells, so the set reduces it to rows: three marked cells in row 2 and
// one in row 5 give two products, in grid order. Each pair is product code first, company second.
QList<QPair<int, int>> TVisaoRapida::marcadas() const
{
    std::set<int> linhas;
    for (const QModelIndex &i : DBGrid1->selectionModel()->selectedIndexes())
        linhas.insert(i.row());
    QList<QPair<int, int>> r;
    for (int l : linhas)
        r.append({m_modelo->Linha(l).cditem, m_modelo->Linha(l).cdemp});
    return r;
}

// Gives the marked products one new value. The products are collected before any dialog opens, and
// at least two are required. A missing right is raised as an error, which DBGrid1KeyDown shows to
// the user.
void TVisaoRapida::alterarMarcadas(const QString &coluna, const shell::PedidoDeConsulta &pedido, const QString &pergunta)
{
    m_ctx.Direitos().exigir(DireitoDoCadastro, u"alterar os itens selecionados"_s);
    const QList<QPair<int, int>> produtos = marcadas();
    if (produtos.size() <= 1) {
        MostraMensagem(u"Selecione mais de 01 registro..."_s);
        return;
    }
    QString valor;
    // A request without a table stands for a typed value, which here is either the supplier code
    // or the NCM.
    if (!pedido.tabela.isEmpty()) {
        valor = m_ctx.Dialogos().Consultar(pedido).valor;
    } else {
        const bool fornecedor = coluna == u"CDFOR";
        valor = QInputDialog::getText(this, fornecedor ? u"Codigo do Fornecedor?"_s : u"Classificação Fiscal?"_s,
                                      fornecedor ? u"Informe aqui o novo Código de Fornecedor dos Itens: "_s
                                                 : u"Informe aqui o novo NCM dos Itens: "_s)
                    .trimmed();
    }
    // Cancelling the input box gives an empty text too, so this path covers both giving up and
    // typing nothing; a field can't be blanked this way.
    if (valor.isEmpty())
        return;
    if (MensagemSimNao(pergunta) != 1)
        return;
    try {
        m_regras->AlterarMarcadas(coluna, valor, produtos);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    MostraMensagem(u"Concluído!"_s);
    m_modelo->Recarregar();
}

void TVisaoRapida::exportar()
{
    // The export reads the loaded rows, so the remaining pages are fetched first; otherwise it
    // would stop where the user had scrolled to.
    while (m_modelo->canFetchMore({}))
        m_modelo->fetchMore({});
    const ExportacaoDaVisaoRapida dados(m_modelo->Linhas());
    QList<int> colunas;
    for (int c = 0; c < dados.columnCount(); ++c)
        colunas << c;
    m_ctx.Dialogos().ExportarDados(dados, colunas);
}

void TVisaoRapida::copiarParaTodas()
{
    const QModelIndex atual = DBGrid1->currentIndex();
    if (!atual.isValid())
        return;
    // Description, product code and barcode belong to a single product, so F7 leaves them alone
    // without a message.
    const QString campo = ModeloDaVisaoRapida::Campos().at(atual.column());
    if (campo == u"DEITEM" || campo == u"CDITEM" || campo == u"BARCODEIT")
        return;
    // Without the register's right the user is told; a column the user may
    // not change is not changed for every row either.
    m_ctx.Direitos().exigir(DireitoDoCadastro, u"alterar todos os itens da tela"_s);
    if (m_modelo->SomenteLeitura(atual.column()))
        return;
    // The counted total is tested rather than the loaded rows, so a filter that is too wide is
    // turned away before its remaining pages are fetched.
    if (m_modelo->Total() > VisaoRapidaDeProdutos::LimiteDaCopia) {
        MensagemOK(u"Por favor faça um filtro antes de uma alteração em mais do que 100 registros"_s);
        return;
    }
    if (VisaoRapidaDeProdutos::CopiaPedeConfirmacao(campo)
        && MensagemSimNao(u"Você deseja mesmo fazer essa alteração para todos os itens da tela?"_s) != 1)
        return;
    while (m_modelo->canFetchMore({}))
        m_modelo->fetchMore({});
    // The value and the product code are read now because the reload below makes the current index
    // invalid. The code is then used to put the cursor back in the same column.
    const QVariant valor = m_modelo->data(atual, Qt::EditRole);
    const int cditem = m_modelo->Linha(atual.row()).cditem;
    try {
        m_regras->CopiarParaTodas(campo, valor, m_modelo->Linhas(), contexto());
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    // Reloading also after an error shows the rows as they are stored now, whether or not the copy
    // got through.
    m_modelo->Recarregar();
    for (int r = 0; r < m_modelo->rowCount(); ++r)
        if (m_modelo->Linha(r).cditem == cditem)
            DBGrid1->setCurrentIndex(m_modelo->index(r, atual.column()));
}

// Opens a registered screen by class name. antes runs before it is shown, to hand over its input;
// depois runs only for a dialog that was accepted and still exists, to read its result. A screen
// that is not a dialog is run and discarded by the helper, without depois.
void TVisaoRapida::abrirTela(const QString &classe, const QString &caption, const std::function<void(QWidget *)> &antes,
                             const std::function<void(QWidget *)> &depois)
{
    QWidget *tela = m_ctx.Telas().existe(classe) ? m_ctx.Telas().criar(classe, m_ctx, this) : nullptr;
    if (!tela) {
        MensagemOK(shell::RegistroDeTelas::MensagemNaoDisponivel(caption));
        return;
    }
    if (antes)
        antes(tela);
    auto *d = qobject_cast<QDialog *>(tela);
    if (!d) {
        ExecutarTelaEDescartar(tela);
        return;
    }
    // A dialog that frees itself on closing has nothing left to read.
    QPointer<QDialog> vivo(d);
    if (d->exec() == QDialog::Accepted && vivo && depois)
        depois(vivo);
    // The pointer is null if the dialog has already freed itself, and deleting null does nothing.
    delete vivo.data();
}

void TVisaoRapida::Filtrar()
{
    // The filter hands back its conditions; the view opens on them. "Sair"
    // leaves the view as it was.
    abrirTela(u"TF_FiltroLupa"_s, u"Pesquisar"_s, {}, [this](QWidget *tela) {
        const QVariant filtro = tela->property("filtro");
        if (filtro.canConvert<shell::FiltroDeProdutos>())
            Abrir(filtro.value<shell::FiltroDeProdutos>());
    });
}

// Returns true when the key is used up and false when the grid should treat it as usual. Errors
// from the actions end here as a message, and the key still counts as handled.
bool TVisaoRapida::DBGrid1KeyDown(int tecla)
{
    static const std::set<int> tratadas{Qt::Key_Return, Qt::Key_Enter, Qt::Key_F1, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5,
                                        Qt::Key_F6,     Qt::Key_F7,    Qt::Key_F8, Qt::Key_F9, Qt::Key_F10, Qt::Key_F11,
                                        Qt::Key_F12};
    // This comes before the check of handled keys, so while a dialog opened by one key is running
    // the grid ignores the others too.
    if (m_tratandoTecla)
        return true; // swallowed while an earlier key is being handled
    if (!tratadas.count(tecla))
        return false;
    m_tratandoTecla = true;
    // Clears the flag on each way out, including the early returns and an exception; if it stayed
    // set, the grid would swallow every later key.
    struct Fim
    {
        bool &f;
        ~Fim() { f = false; }
    } fim{m_tratandoTecla};
    const QModelIndex atual = DBGrid1->currentIndex();
    try {
        switch (tecla) {
        case Qt::Key_F1:
            Filtrar();
            return true;
        case Qt::Key_F4:
            if (!atual.isValid())
                return false;
            // The product of the current row; Tag 1 lets the address and
            // the minimum stock be edited from here, for whoever may change
            // the product register. Anyone else only consults.
            abrirTela(u"TF_PropItens"_s, u"Consulta de Estoque"_s, [this, atual](QWidget *tela) {
                const auto &linha = m_modelo->Linha(atual.row());
                tela->setProperty("cditem", linha.cditem);
                tela->setProperty("empitem", linha.cdemp);
                tela->setProperty("Tag", m_ctx.Direitos().possui(DireitoDoCadastro) ? 1 : 0);
                // Its address button goes with the main form's "Consultar
                // Estoque" tool button, which shows with `lupoproduto`.
                if (auto *endereco = tela->findChild<QWidget *>(u"SpeedButton1"_s))
                    endereco->setVisible(m_ctx.ItemVisivel(u"lupoproduto"_s));
            });
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // While a cell is being edited its editor has the focus, and Enter belongs to it.
            if (!DBGrid1->hasFocus() || !m_ctx.Direitos().possui(DireitoDoCadastro))
                return false;
            abrirTela(u"Tf_CadPro"_s, u"Cadastro de Produtos"_s, [this, atual](QWidget *tela) {
                if (atual.isValid())
                    tela->setProperty("coditem", m_modelo->Linha(atual.row()).cditem);
            });
            return true;
        case Qt::Key_F6: exportar(); return true;
        case Qt::Key_F7: copiarParaTodas(); return true;
        case Qt::Key_F12: dbDescricaoFat->setFocus(); return true;
        default:
            break;
        }
        // The mass-change keys arrive here. F8, for example, splits "decst,codcst" into two fields
        // with the headings Descrição and Código, looks them up in t_cst and applies the returned
        // codcst to CODCST. F3 and F9 have no table, so their request stays empty and the value is
        // typed.
        for (const AlteracaoEmMassa &a : AlteracoesEmMassa) {
            if (a.tecla != tecla)
                continue;
            shell::PedidoDeConsulta pedido;
            if (a.tabela)
                pedido = consulta(QString::fromLatin1(a.campos).split(u','), QString::fromUtf8(a.titulos).split(u','),
                                  a.tabela, a.retorno);
            alterarMarcadas(QString::fromLatin1(a.coluna), pedido, QString::fromUtf8(a.pergunta));
            return true;
        }
        return false;
    } catch (const Error &e) {
        MensagemDoErro(e);
        return true;
    }
}

// Receives the keys of both the grid and the description field, so F5 depends on where the focus
// is: in the grid it changes the CEST, in the field it saves the text.
bool TVisaoRapida::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objeto, evento);
    auto *k = static_cast<QKeyEvent *>(evento);
    if (objeto == DBGrid1)
        return DBGrid1KeyDown(k->key()) || QWidget::eventFilter(objeto, evento);
    if (objeto == dbDescricaoFat && k->key() == Qt::Key_F5) {
        // F5 saves the billing description and goes to the next row.
        const QModelIndex atual = DBGrid1->currentIndex();
        if (atual.isValid()) {
            // Keeps the row as it was: its prices go to the save as the old ones, and the whole
            // row is put back if the save fails. Unchanged text skips both the right check and the
            // save.
            shell::LinhaDaVisaoRapida l = m_modelo->Linha(atual.row());
            if (l.defat != dbDescricaoFat->text()) {
                try {
                    m_ctx.Direitos().exigir(DireitoDoCadastro, u"alterar a descrição de faturamento"_s);
                    m_modelo->Linha(atual.row()).defat = dbDescricaoFat->text();
                    m_regras->GravarLinha(m_modelo->Linha(atual.row()),
                                          {l.valcmp, l.custo, l.preco, l.precomin, l.precoatac},
                                          contexto());
                } catch (const Error &e) {
                    m_modelo->Linha(atual.row()) = l;
                    MensagemDoErro(e);
                    return true;
                }
            }
            // Moving on must wait until the text is saved, because the change of row replaces it
            // with the next product's description. On the last loaded row the cursor stays where
            // it is.
            if (atual.row() + 1 < m_modelo->rowCount())
                DBGrid1->setCurrentIndex(m_modelo->index(atual.row() + 1, atual.column()));
        }
        DBGrid1->setFocus();
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

} // namespace vx::app::forms
