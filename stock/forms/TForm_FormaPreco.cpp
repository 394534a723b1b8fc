/*
 * Loads products into an editable price grid, recalculates a row as its values change, and saves,
 * exports or prints the list. The table model keeps the keys picked by the filter and reads their
 * rows page by page as the view scrolls, so code that needs the whole list calls CarregarTudo
 * first. An edit passes through setData, which stores the value and marks the row; Postar finishes
 * the row's calculation once the cursor leaves it. The current row may still be marked at any
 * moment, which is why the screen calls postarPendente before it reads or replaces the rows.
 */
#include "stock/forms/TForm_FormaPreco.h"
#include "stock/forms/CamposDeCodigo.h"
#include "stock/forms/Tf_NotaForm.h"

#include "core/dm/TDM.h"
#include "core/entities/TT_EMP.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/shell/TelaComDireito.h"
#include "core/ui/FormHelpers.h"
#include "core/ui/TStyles.h"
#include "core/ui/ControlesNomeados.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "registers/forms/Controles.h"
#include "core/shell/PesquisaDaConsulta.h"
#include "stock/products/ConsultasDoCadastroDeProdutos.h"
#include "stock/products/ListasDoEstoque.h"

#include <QAbstractItemDelegate>
#include <QBrush>
#include <QCheckBox>
#include <QColor>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QPalette>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vx::stock {

namespace {

using L = LinhaDaFormacao;

// A column of the grid: its field, title, the row's member when it is a
// stored value, and whether the user edits it.
struct ColunaDaFormacao
{
    // Also the key by which ColunaDoCampo finds the column, data() picks its value and
    // LinhaDaFormacao::Postar learns what was edited. Spelling and case count: "Saldo" and
    // "TribFed" are not found in lower case.
    const char *campo;
    const char *titulo;
    // Null for the text columns and the calculated ones; data() answers those by comparing the
    // field name instead.
    Currency L::*valor;
    // Stops the cell's editor and setData. Definir does not look at it, so filling a column can
    // also write to a column that is not editable.
    bool editavel;
};

// The position in this table is the column number used by the model and the view, so the order
// here is the order on the screen. A new stored number needs just its line here; a new text or
// calculated column also needs its own case in data().
const ColunaDaFormacao Colunas[] = {
    {"cditem", "Código", nullptr, false},          {"deitem", "Nome do Produto", nullptr, false},
    {"undven", "UND", nullptr, false},             {"mrcitem", "Fabricante", nullptr, false},
    {"valcmp", "Compra", &L::valcmp, true},        {"icmsent_p", "DscIcms%", &L::icmsent_p, true},
    {"piscof_p", "DscPisCf%", &L::piscof_p, true}, {"_e", "Custo Liq", nullptr, false},
    {"subtrib_p", "ST %", &L::subtrib_p, true},    {"suframa", "Sufr %", &L::suframa, true},
    {"notifica_p", "IcmsNtf %", &L::notifica_p, true}, {"frete_p", "Frete%", &L::frete_p, true},
    {"percipi", "IPI %", &L::percipi, true},       {"_J", "Custo de Compra", nullptr, false},
    {"margem", "MG", &L::margem, true},            {"preco", "Venda", &L::preco, true},
    {"percminpa_p", "Min%", &L::percminpa_p, true}, {"Precomin", "Mínimo", &L::precomin, true},
    {"precoatac", "Atacado", &L::precoatac, true}, {"custofix_p", "C.O. %", &L::custofix_p, true},
    {"TribFed", "TribFed%", &L::tribfed, true},    {"codcst", "CST", nullptr, true},
    {"ICMS_L", "ICMS", &L::icms_l, true},          {"_caCredIcms", "CredICMS", nullptr, false},
    {"_caCustoFinal", "CustoFinal", nullptr, false}, {"_caPercLucroLiq", "L. Real%", nullptr, false},
    {"_caLucroLiquido", "L. Real R$", nullptr, false}, {"_M", "% C.Lq-Fx", nullptr, false},
    {"qtembitem", "EMB", &L::qtembitem, true},
    {"Saldo", "Saldo", &L::saldo, false},          {"ncusto", "Custo Anterior", &L::ncusto, false},
    {"ValorAnt", "Preço Anterior", &L::valorAnt, true},
};

// The purchase value and percentages: editing one moves the sale price.
bool moveOPreco(const QString &campo)
{
    // "margem" and "preco" are left out: Definir just stores them, and the row is worked out from
    // them when Postar is told which column was edited.
    static const QStringList campos{u"valcmp"_s,  u"icmsent_p"_s,  u"piscof_p"_s, u"subtrib_p"_s,
                                    u"suframa"_s, u"notifica_p"_s, u"frete_p"_s,  u"percipi"_s};
    // The comparison is case-sensitive and uses the names as written in Colunas.
    return campos.contains(campo);
}

} // namespace

ModeloDaFormacao::ModeloDaFormacao(QObject *dono) : QAbstractTableModel(dono) {}

const QStringList &ModeloDaFormacao::Campos()
{
    // Built once, on the first call, in the order of Colunas, so an index in this list is also a
    // column number.
    static const QStringList campos = [] {
        QStringList c;
        for (const ColunaDaFormacao &k : Colunas)
            c << QString::fromLatin1(k.campo);
        return c;
    }();
    return campos;
}

int ModeloDaFormacao::ColunaDoCampo(const QString &campo)
{
    // Gives -1 for a name that is not in the table.
    return int(Campos().indexOf(campo));
}

void ModeloDaFormacao::Abrir(Session &consulta, const Clock &relogio, const FiltroDaFormacao &filtro)
{
    // Everything is read into locals before the model changes. If either read throws, the list is
    // closed and the error goes on to the caller, so the screen never shows old rows under a new
    // filter.
    QList<ChaveDaFormacao> chaves;
    QList<LinhaDaFormacao> linhas;
    try {
        FormacaoDePrecos formacao(consulta, relogio);
        chaves = formacao.Escolhidos(filtro);
        // Just the first page of rows is read here; the keys of the whole result are already
        // known, and fetchMore turns the rest into rows later.
        linhas = formacao.Carregar(filtro, chaves.mid(0, TamanhoDaPagina));
    } catch (...) {
        Fechar();
        throw;
    }
    beginResetModel();
    // The session and the clock are kept as pointers for the later pages, so both must outlive the
    // open list.
    m_consulta = &consulta;
    m_relogio = &relogio;
    m_filtro = filtro;
    // Stays true after Fechar, so that Acrescentar can open the last list again with the same
    // filter.
    m_houveCarga = true;
    // The marks are row numbers of the old list and would point at unrelated products in the new
    // one. Edits that were not saved go away with the old rows.
    m_editadas.clear();
    m_linhas = linhas;
    m_chaves = chaves;
    // m_proxima counts keys consumed, not rows shown. If a page held 50 keys and 120 were chosen,
    // it would go 50, 100, 120, and m_fim would turn true at 120. With no keys at all it is 0 and
    // m_fim is true at once.
    m_proxima = std::min<qsizetype>(TamanhoDaPagina, m_chaves.size());
    m_fim = m_proxima >= m_chaves.size();
    m_leituraFalhou = false;
    m_aberto = true;
    endResetModel();
}

// Empties the list but keeps the session, the clock, the filter and m_houveCarga, which
// Acrescentar needs to load the same list again.
void ModeloDaFormacao::Fechar()
{
    beginResetModel();
    m_linhas.clear();
    m_editadas.clear();
    m_chaves.clear();
    m_proxima = 0;
    m_aberto = false;
    m_fim = true;
    m_leituraFalhou = false;
    endResetModel();
}

bool ModeloDaFormacao::canFetchMore(const QModelIndex &pai) const
{
    // The table is flat, so a valid parent has nothing to fetch. m_leituraFalhou stops the view
    // from trying the failed page again, with another message, on each scroll; CarregarTudo and a
    // new load clear it.
    return !pai.isValid() && m_aberto && !m_fim && m_consulta && !m_leituraFalhou;
}

void ModeloDaFormacao::fetchMore(const QModelIndex &pai)
{
    if (!canFetchMore(pai))
        return;
    // The view calls this while it scrolls, so an Error must not leave it: it becomes the falhou
    // signal. CarregarTudo lets the same error through to its caller instead.
    try {
        lerPagina();
    } catch (const Error &e) {
        m_leituraFalhou = true;
        emit falhou(e.message(), e.detail());
    }
}

void ModeloDaFormacao::lerPagina()
{
    // If the read throws, m_proxima has not moved yet, so the next attempt starts at the same page
    // and no product is skipped.
    const QList<ChaveDaFormacao> chaves = m_chaves.mid(m_proxima, TamanhoDaPagina);
    const QList<LinhaDaFormacao> pagina = FormacaoDePrecos(*m_consulta, *m_relogio).Carregar(m_filtro, chaves);
    // Advances by the keys asked for, not by the rows that came back. A key that no longer yields
    // a row is passed over this way; counting rows would read some keys twice and could keep
    // CarregarTudo looping on an empty page.
    m_proxima += chaves.size();
    m_fim = m_proxima >= m_chaves.size();
    // Must come before beginInsertRows, whose last row would otherwise be smaller than the first.
    if (pagina.isEmpty())
        return;
    // The last row is inclusive: 50 rows already shown plus 20 new ones announce rows 50 to 69.
    beginInsertRows({}, int(m_linhas.size()), int(m_linhas.size() + pagina.size()) - 1);
    m_linhas << pagina;
    endInsertRows();
}

void ModeloDaFormacao::CarregarTudo()
{
    // Clears an earlier failure so that an explicit action by the user tries the page again.
    // Errors are thrown to the caller, which must stop there, as the list is then still
    // incomplete.
    m_leituraFalhou = false;
    while (canFetchMore({}))
        lerPagina();
}

// Adds the products that are not in the list yet and returns how many were added. A product
// already listed keeps its row and whatever the user typed in it.
int ModeloDaFormacao::Acrescentar(const QList<LinhaDaFormacao> &linhas, int coluna)
{
    if (!m_aberto) {
        // A closed list that was loaded before is loaded again with its last filter, so the new
        // rows join it. One that was never loaded just opens empty, with m_fim set so that there
        // is nothing to fetch.
        if (m_houveCarga) {
            Abrir(*m_consulta, *m_relogio, m_filtro);
        } else {
            beginResetModel();
            m_aberto = true;
            m_fim = true;
            endResetModel();
        }
    }
    // The rows not read yet could hold the invoice's products too.
    CarregarTudo();
    // Each product is compared with the rows of the list and with those accepted in this call, so
    // a product that appears on two lines of the invoice enters once, with its first line.
    QList<LinhaDaFormacao> novas;
    for (const LinhaDaFormacao &l : linhas) {
        bool ja = false;
        for (const LinhaDaFormacao &x : m_linhas)
            ja = ja || x.cditem == l.cditem;
        for (const LinhaDaFormacao &x : novas)
            ja = ja || x.cditem == l.cditem;
        if (!ja)
            novas << l;
    }
    if (novas.isEmpty())
        return 0;
    // A column of -1, when the grid has no current cell, becomes an empty field name.
    const QString campo = coluna >= 0 && coluna < Campos().size() ? Campos().at(coluna) : QString();
    // The rows are calculated before they are inserted, so the view never paints one that is half
    // done. They are not marked in m_editadas, as nothing is pending in them.
    for (LinhaDaFormacao &l : novas)
        l.Postar(campo, modo);
    beginInsertRows({}, int(m_linhas.size()), int(m_linhas.size() + novas.size()) - 1);
    m_linhas << novas;
    endInsertRows();
    return int(novas.size());
}

void ModeloDaFormacao::RemoverLinha(int r)
{
    // Covers the -1 of a grid without a current cell.
    if (r < 0 || r >= m_linhas.size())
        return;
    beginRemoveRows({}, r, r);
    m_linhas.removeAt(r);
    // The marks are row numbers, so those below the removed row move up by one. Removing row 3
    // from the marks {1, 3, 5} leaves {1, 4}.
    QSet<int> e;
    for (int x : m_editadas)
        if (x != r)
            e.insert(x > r ? x - 1 : x);
    m_editadas = e;
    endRemoveRows();
}

// Finishes an edited row: the column tells LinhaDaFormacao which field the user changed. It does
// nothing for a row without a mark, so callers can use it on any move of the cursor.
void ModeloDaFormacao::Postar(int linha, int coluna)
{
    if (!m_editadas.contains(linha) || linha >= m_linhas.size())
        return;
    // The mark goes first, so a second call for the same row does not calculate it again.
    m_editadas.remove(linha);
    m_linhas[linha].Postar(coluna >= 0 && coluna < Campos().size() ? Campos().at(coluna) : QString(), modo);
    // The whole row is announced, because one edited value changes several calculated cells.
    emit dataChanged(index(linha, 0), index(linha, columnCount() - 1));
}

int ModeloDaFormacao::rowCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : int(m_linhas.size());
}

int ModeloDaFormacao::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : int(std::size(Colunas));
}

QVariant ModeloDaFormacao::headerData(int secao, Qt::Orientation o, int papel) const
{
    if (o == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < columnCount())
        return QString::fromUtf8(Colunas[secao].titulo);
    return QAbstractTableModel::headerData(secao, o, papel);
}

Qt::ItemFlags ModeloDaFormacao::flags(const QModelIndex &indice) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(indice);
    if (indice.isValid() && Colunas[indice.column()].editavel)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant ModeloDaFormacao::data(const QModelIndex &indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= m_linhas.size())
        return {};
    const L &l = m_linhas[indice.row()];
    // The stripes follow the row counter, which a load restarts at 1 and
    // each row's calculation raises before storing: the first row counts 2.
    if (papel == Qt::BackgroundRole && m_listras)
        return QBrush((indice.row() + 2) % 2 == 1 ? QColor(255, 251, 240) : QColor(239, 239, 239));
    // Black text goes with the pale stripes instead of the palette's colour; with the stripes off,
    // both roles fall back to the palette. By the sum above, row 0 gives 2 % 2 = 0 and is gray,
    // and row 1 gives 3 % 2 = 1 and is cream.
    if (papel == Qt::ForegroundRole && m_listras)
        return QBrush(Qt::black);
    if (papel != Qt::DisplayRole && papel != Qt::EditRole)
        return {};
    const ColunaDaFormacao &k = Colunas[indice.column()];
    const QString campo = QString::fromLatin1(k.campo);
    // The editor gets four decimals where the cell shows two, so opening a cell does not cut the
    // value to what is visible. SpeedButton3Click reads this same text to copy a value down the
    // column.
    if (k.valor && papel == Qt::EditRole)
        return (l.*k.valor).toString(4, false);
    if (k.valor)
        return (l.*k.valor).toString(2, campo != u"qtembitem");
    // Padded with zeros to at least six digits: 123 shows as 000123, and a longer code is shown
    // whole.
    if (campo == u"cditem")
        return u"%1"_s.arg(l.cditem, 6, 10, QLatin1Char('0'));
    if (campo == u"deitem")
        return l.deitem;
    if (campo == u"undven")
        return l.undven;
    if (campo == u"mrcitem")
        return l.mrcitem;
    if (campo == u"codcst")
        return l.codcst;
    if (campo == u"_M")
        return QString(); // kept for the layout of the exported grid; never computed
    // The calculated columns are worked out from the row each time they are asked for and are not
    // stored. A change of modo therefore needs just a repaint, not a new load.
    const TFormaPrecoResultado r = l.Calculo(modo);
    // The last branch takes any name not matched before it. Today that is "_caLucroLiquido", but a
    // new column without a member or a case of its own would also show LucroLiquido.
    const Currency c = campo == u"_e"                ? r.CustoLiq
                       : campo == u"_J"              ? r.CustoCompra
                       : campo == u"_caCredIcms"     ? r.CredIcms
                       : campo == u"_caCustoFinal"   ? r.CustoFinal
                       : campo == u"_caPercLucroLiq" ? r.PercLucroLiq
                                                     : r.LucroLiquido;
    return c.toString(2);
}

bool ModeloDaFormacao::setData(const QModelIndex &indice, const QVariant &valor, int papel)
{
    if (!indice.isValid() || papel != Qt::EditRole || !(flags(indice) & Qt::ItemIsEditable))
        return false;
    L &l = m_linhas[indice.row()];
    const ColunaDaFormacao &k = Colunas[indice.column()];
    const QString campo = QString::fromLatin1(k.campo);
    if (campo == u"codcst") {
        // The tax code is text, cut to three characters: "10201" is stored as "102".
        l.codcst = valor.toString().trimmed().left(3);
    } else {
        // A dot is taken as the decimal comma, so "10.50" is read as 10,50. An emptied cell stores
        // a default Currency instead of being refused.
        const QString texto = valor.toString().trimmed().replace(u'.', u',');
        const std::optional<Currency> v = texto.isEmpty() ? std::optional<Currency>(Currency()) : Currency::parse(texto);
        if (!v) {
            // A refused text leaves the row as it was and without a mark, so Postar has nothing to
            // do for it.
            MensagemOK(u"\"%1\" não é um valor válido.\nInforme um número como 10,50."_s.arg(texto));
            return false;
        }
        // Definir stores, marks and announces the row by itself; the lines after this block do the
        // last two for the tax code.
        Definir(indice.row(), indice.column(), *v);
        return true;
    }
    m_editadas.insert(indice.row());
    emit dataChanged(index(indice.row(), 0), index(indice.row(), columnCount() - 1));
    return true;
}

void ModeloDaFormacao::Listras(bool ligadas)
{
    // Without this, each change of selection would repaint the grid even when the stripes stay as
    // they are.
    if (ligadas == m_listras)
        return;
    m_listras = ligadas;
    if (!m_linhas.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_linhas.size()) - 1, columnCount() - 1),
                         {Qt::BackgroundRole, Qt::ForegroundRole});
}

bool ModeloDaFormacao::ColunaDeValor(int coluna)
{
    // True for each column bound to a stored number, including "Saldo" and "ncusto", which the
    // user cannot type in.
    return coluna >= 0 && coluna < int(std::size(Colunas)) && Colunas[coluna].valor;
}

// Writes one stored number without asking whether the column is editable; setData asks that before
// it gets here. The row stays marked until Postar is called for it.
void ModeloDaFormacao::Definir(int linha, int coluna, Currency valor)
{
    if (linha < 0 || linha >= m_linhas.size() || !ColunaDeValor(coluna))
        return;
    L &l = m_linhas[linha];
    l.*Colunas[coluna].valor = valor;
    // The sale price follows at once, before the row is posted, so the user sees it while still on
    // the row.
    if (moveOPreco(QString::fromLatin1(Colunas[coluna].campo)))
        l.AcompanharPreco(modo);
    m_editadas.insert(linha);
    emit dataChanged(index(linha, 0), index(linha, columnCount() - 1));
}

TForm_FormaPreco::TForm_FormaPreco(shell::IContextoDoMenu &contexto, QWidget *dono) : QWidget(dono), m_ctx(contexto)
{
    setObjectName(u"Form_FormaPreco"_s);
    setWindowTitle(u"Formação de Preço de Varejo"_s);
    auto *raiz = new QVBoxLayout(this);
    // The filters, the options and the buttons on panels in the theme's
    // secondary colour, over the form's background colour.
    const TStyles &tema = m_ctx.EstiloAtual();
    ui::controles::pintarFundo(this, tema.BackgroundColor);
    QFrame *Panel1 = ui::controles::faixa(this, "Panel1", tema.SecondaryColor);
    QFrame *Panel4 = ui::controles::faixa(this, "Panel4", tema.SecondaryColor);
    QFrame *Panel5 = ui::controles::faixa(this, "Panel5", tema.SecondaryColor);
    raiz->addWidget(Panel1);
    auto *g = new QGridLayout(Panel1);
    int coluna = 0;
    // Places a caption in row 0 and its field in row 1. The column advances in the last call, so
    // the caption must be added first to land above its own field.
    auto campo = [&](QLineEdit *&e, const char *nome, const QString &legenda) {
        e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        registers::EmMaiusculas(e);
        g->addWidget(new QLabel(legenda, this), 0, coluna);
        g->addWidget(e, 1, coluna++);
    };
    campo(edfor, "edfor", u"Fornecedor"_s);
    campo(ednom, "ednom", u"Descrição"_s);
    campo(edund, "edund", u"Und"_s);
    campo(edgru, "edgru", u"Grupo"_s);
    campo(Numnf, "Numnf", u"Nota Fiscal:"_s);
    campo(Data, "Data", u"Atualizado até:"_s);
    // With this mask an empty field still returns its two slashes, which is why the handlers strip
    // "/" before they test the date for empty.
    Data->setInputMask(u"99/99/9999;_"_s);
    campo(Edit2, "Edit2", u"Código:"_s);
    campo(edtCST, "edtCST", u"CST"_s);
    // The code filters look their value up with F2 or the button below them;
    // Enter still runs the search.
    m_codigos = new CamposDeCodigo(m_ctx, this);
    // Finds the filter's cell in the layout to place the button under it, so the filter must
    // already have been added. The button takes no focus, so a click does not count as leaving the
    // field. The offset stacks a second button one row lower.
    auto botaoF2 = [&](QPushButton *&botao, const char *nome, QLineEdit *filtro, int deslocamento) {
        botao = new QPushButton(u"F2"_s, this);
        botao->setObjectName(QString::fromLatin1(nome));
        botao->setAutoDefault(false);
        botao->setFocusPolicy(Qt::NoFocus);
        int linha = 0, col = 0, linhas = 0, cols = 0;
        g->getItemPosition(g->indexOf(filtro), &linha, &col, &linhas, &cols);
        g->addWidget(botao, 2 + deslocamento, col);
    };
    // Ties a filter to its table in CamposDeCodigo, for F2 and the button alike. enterAvanca is
    // off because enterFaz gives Enter to the search.
    auto consulta = [&](QPushButton *&botao, const char *nome, QLineEdit *filtro, const QString &tabela,
                        const QStringList &campos, const QStringList &titulos, const QString &chave) {
        m_codigos->Ligar(filtro, nullptr,
                         {.tabela = tabela, .campos = campos, .titulos = titulos, .chave = chave, .nome = {},
                          .vazio = {}, .pergunta = {}, .teclaF2 = true, .porEmpresa = false, .enterAvanca = false});
        botaoF2(botao, nome, filtro, 0);
        connect(botao, &QPushButton::clicked, this, [this, filtro] { m_codigos->Pesquisar(filtro); });
    };
    consulta(SpeedButton1, "SpeedButton1", edfor, u"t_for"_s,
             {u"defor"_s, u"Fant"_s, u"cnpj_cpffor"_s, u"insc_rgfor"_s, u"cdfor"_s},
             {u"Nome"_s, u"Nome Fantasia"_s, u"CNPJ/CPF"_s, u"RG/I.E"_s, u"Código"_s}, u"cdfor"_s);
    consulta(SpeedButton2, "SpeedButton2", edgru, u"t_gritens"_s, {u"degru"_s, u"cdgru"_s},
             {u"Descrição"_s, u"Código"_s}, u"cdgru"_s);
    // The product's code: its own lookup (products in stock only), two
    // buttons, and its description shown when the field is left.
    ui::TeclasDaTela::de(this).somenteDigitos(Edit2);
    // F2 in these two fields is handled by eventFilter, as they are not registered with m_codigos.
    Edit2->installEventFilter(this);
    edtCST->installEventFilter(this);
    botaoF2(SpeedButton4, "SpeedButton4", Edit2, 0);
    botaoF2(SpeedButton5, "SpeedButton5", Edit2, 1);
    for (QPushButton *b : {SpeedButton4, SpeedButton5})
        connect(b, &QPushButton::clicked, this, &TForm_FormaPreco::PesquisarProduto);
    connect(Edit2, &QLineEdit::editingFinished, this, &TForm_FormaPreco::Edit2Exit);
    // Enter in a filter loads the list, from an empty one moving on first.
    for (QLineEdit *e : {edfor, ednom, edund, edgru, Numnf, Data, Edit2, edtCST})
        ui::TeclasDaTela::de(this).enterFaz(e, [this, e] {
            if (e->text().remove(u'/').trimmed().isEmpty())
                ui::AvancarFoco(e);
            BitBtn1Click();
            return false;
        });
    raiz->addWidget(Panel4);
    auto *opcoes = new QHBoxLayout(Panel4);
    auto marca = [&](QCheckBox *&c, const char *nome, const QString &texto, bool marcada) {
        c = new QCheckBox(texto, this);
        c->setObjectName(QString::fromLatin1(nome));
        c->setChecked(marcada);
        opcoes->addWidget(c);
    };
    marca(CheckBox1, "CheckBox1", u"Considerar Custo da Matriz"_s, false);
    marca(CheckBox2, "CheckBox2", u"Mostrar Itens Sem Saldo"_s, true);
    marca(chkVenda, "chkVenda", u"Venda"_s, true);
    marca(chkMargem, "chkMargem", u"Margem"_s, true);
    marca(chkCusto, "chkCusto", u"Custo"_s, true);
    opcoes->addWidget(new QLabel(u"Lucro Real"_s, this));
    rbtcusto = new QRadioButton(u"Custo"_s, this);
    rbtcusto->setObjectName(u"rbtcusto"_s);
    rbtminimo = new QRadioButton(u"Minimo"_s, this);
    rbtminimo->setObjectName(u"rbtminimo"_s);
    rbtminimo->setChecked(true);
    opcoes->addWidget(rbtcusto);
    opcoes->addWidget(rbtminimo);
    connect(CheckBox1, &QCheckBox::clicked, this, [this] {
        BitBtn1Click();
        if (qview->aberto())
            DBGrid1->setFocus();
    });
    connect(CheckBox2, &QCheckBox::clicked, this, &TForm_FormaPreco::BitBtn1Click);
    // Toggling one radio button of the pair also toggles the other, so listening to this one
    // covers both choices. It uses qview, created further down, so nothing may toggle it before
    // then.
    connect(rbtcusto, &QRadioButton::toggled, this, [this](bool custo) {
        qview->modo = custo ? TFormaPrecoModoLucro::fplCusto : TFormaPrecoModoLucro::fplMinimo;
        if (qview->rowCount() > 0)
            emit qview->dataChanged(qview->index(0, 0), qview->index(qview->rowCount() - 1, qview->columnCount() - 1));
    });

    qview = new ModeloDaFormacao(this);
    // Shown once the grid is done with its scrolling, not from inside it.
    connect(qview, &ModeloDaFormacao::falhou, this,
            [](const QString &mensagem, const QString &detalhe) { MensagemDoErro(Error(mensagem, detalhe)); },
            Qt::QueuedConnection);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(u"DBGrid1"_s);
    DBGrid1->setModel(qview);
    DBGrid1->installEventFilter(this);
    // The editors of the cells are made on the viewport: F9 reaches the
    // screen from them too.
    DBGrid1->viewport()->installEventFilter(this);
    // Taken before CoresDaSelecao changes the colours, so that a selection of several rows can go
    // back to the grid's original palette.
    const QPalette paletaDaGrade = DBGrid1->palette();
    CoresDaSelecao(DBGrid1, QColor(192, 220, 192), Qt::black);
    // Must come after setModel, which gives the grid a new selection model; an earlier connection
    // would stay on the old one.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this, paletaDaGrade] {
        // Rows are counted, not cells: three selected cells of one row count as one. Stripes
        // belong to a single row and are off for several, so when the two already agree there is
        // nothing to change.
        QSet<int> linhas;
        for (const QModelIndex &i : DBGrid1->selectionModel()->selectedIndexes())
            linhas.insert(i.row());
        const bool varias = linhas.size() > 1;
        if (varias == !qview->listras())
            return;
        qview->Listras(!varias);
        if (varias)
            DBGrid1->setPalette(paletaDaGrade);
        else
            CoresDaSelecao(DBGrid1, QColor(192, 220, 192), Qt::black);
    });
    raiz->addWidget(DBGrid1, 1);
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &atual, const QModelIndex &anterior) {
                // Leaving an edited row posts it; the column the cursor
                // stood in decides what was edited.
                if (anterior.isValid() && atual.row() != anterior.row())
                    qview->Postar(anterior.row(), anterior.column());
                rodape();
            });
    // The grid takes digits and the comma; a "." typed in a value being
    // edited is its comma. Any other key, on the grid or in a cell being
    // edited, is warned of and still reaches the cell as typed, where the
    // cell judges it.
    {
        // The tax code has no stored number and stays out, so it is typed as text. "Saldo" and
        // "ncusto" stay out because they have no editor.
        QList<int> valores;
        for (int c = 0; c < int(std::size(Colunas)); ++c)
            if (Colunas[c].editavel && Colunas[c].valor)
                valores << c;
        ui::TeclasDaTela::de(this)
            .colunasDecimais(DBGrid1, valores)
            .avisa(DBGrid1, u"Caracter informado incorreto!"_s, u"Aviso"_s, u","_s);
    }
    // data() returns an empty text for this column. It is hidden rather than dropped from the
    // table.
    DBGrid1->setColumnHidden(ModeloDaFormacao::ColunaDoCampo(u"_M"_s), true);
    // The wholesale column only for who may change prices in a wholesaler.
    DBGrid1->setColumnHidden(ModeloDaFormacao::ColunaDoCampo(u"precoatac"_s),
                             !(m_ctx.ItemHabilitado(u"EstoquecadastrodeProdutosAlterar1"_s)
                               && m_ctx.EmpresaAtual().ATACADISTA() == u"S"));

    raiz->addWidget(Panel5);
    auto *linhasDoPainel = new QVBoxLayout(Panel5);
    auto *rodapeL = new QHBoxLayout;
    linhasDoPainel->addLayout(rodapeL);
    for (QLabel **l : {&lbcodigo, &lbdescricao, &Label19, &lbCompra}) {
        *l = new QLabel(this);
        rodapeL->addWidget(*l);
    }
    lbcodigo->setObjectName(u"lbcodigo"_s);
    lbdescricao->setObjectName(u"lbdescricao"_s);
    Label19->setObjectName(u"Label19"_s);
    lbCompra->setObjectName(u"lbCompra"_s);
    auto *barra = new QHBoxLayout;
    linhasDoPainel->addLayout(barra);
    using registers::BotaoDaBarra;
    BitBtn1 = BotaoDaBarra(this, barra, "BitBtn1", u"OK"_s);
    SpeedButton3 = BotaoDaBarra(this, barra, "SpeedButton3", u"F9"_s);
    SpeedButton3->setToolTip(u"Igualar valores na coluna"_s);
    BitBtn6 = BotaoDaBarra(this, barra, "BitBtn6", u"Notas de Entrada"_s);
    BitBtn5 = BotaoDaBarra(this, barra, "BitBtn5", u"Excel"_s);
    BitBtn3 = BotaoDaBarra(this, barra, "BitBtn3", u"Imprimir"_s);
    BitBtn4 = BotaoDaBarra(this, barra, "BitBtn4", u"Gravar"_s);
    Limpar = BotaoDaBarra(this, barra, "Limpar", u"Limpar"_s);
    BitBtn2 = BotaoDaBarra(this, barra, "BitBtn2", u"Fechar"_s);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm_FormaPreco::BitBtn1Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TForm_FormaPreco::SpeedButton3Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TForm_FormaPreco::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TForm_FormaPreco::BitBtn4Click);
    connect(Limpar, &QPushButton::clicked, this, &TForm_FormaPreco::LimparClick);
    connect(BitBtn2, &QPushButton::clicked, this, &QWidget::close);
    connect(BitBtn5, &QPushButton::clicked, this, [this] {
        // The export reads the grid's rows: every page of the list first.
        try {
            // The row under the cursor may hold an edit that is not calculated yet, and the export
            // reads the cells as they stand.
            postarPendente();
            qview->CarregarTudo();
        } catch (const Error &e) {
            MensagemDoErro(e);
            return;
        }
        // If the Excel export throws, the same grid goes out through ExportaGradeParaCalc, with no
        // message in between.
        try {
            m_ctx.Dialogos().ParaExcel(*DBGrid1);
        } catch (const std::exception &) {
            ExportaGradeParaCalc(DBGrid1);
        }
    });
    connect(BitBtn6, &QPushButton::clicked, this, &TForm_FormaPreco::BitBtn6Click);
    AplicaEstiloNasGrades(this);
}

// QWidget deletes the child widgets after this class's own members are gone, and Edit2Exit uses
// m_cacheItens, so the connection must be cut here.
TForm_FormaPreco::~TForm_FormaPreco()
{
    // The code field loses its focus while the widgets go: no description
    // is looked up for a screen already closing.
    disconnect(Edit2, nullptr, this, nullptr);
}

void TForm_FormaPreco::BitBtn6Click()
{
    // The entry-invoice list fills this screen through its "formacao".
    std::unique_ptr<Tf_NotaForm> notas;
    try {
        notas = shell::CriarTela<Tf_NotaForm>(m_ctx, u"Tf_NotaForm", m_ctx, this);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // Must be set before exec, which does not return until the list is closed.
    notas->setProperty("formacao", QVariant::fromValue<QObject *>(this));
    notas->exec();
}

void TForm_FormaPreco::PesquisarProduto()
{
    shell::PedidoDeConsulta p;
    p.campos = {u"deitem"_s, u"cditem"_s, u"mrcitem"_s, u"codcst"_s};
    p.titulos = {u"Descrição"_s, u"Código"_s, u"Fabricante"_s, u"Codcst"_s};
    p.tabela = u"t_itens"_s;
    p.campoRetorno = u"cditem"_s;
    // Limits the lookup to products whose balance is above zero.
    p.filtros << shell::FiltroDaConsulta{u"t_saldoit.saldo"_s, shell::FiltroDaConsulta::Operador::Maior, 0};
    const shell::ResultadoDaConsulta r = m_ctx.Dialogos().Consultar(p);
    if (!r.escolhido())
        return;
    // Setting the text does not emit editingFinished, so the description is looked up later, when
    // the user leaves the field. A cancelled search changes nothing.
    Edit2->setText(r.valor);
    Edit2->setFocus();
}

// Puts the product's description into ednom, which BitBtn1Click also reads as the description
// filter.
void TForm_FormaPreco::Edit2Exit()
{
    const QString texto = Edit2->text().trimmed();
    // An empty code leaves ednom alone, so a description typed by hand stays as a filter.
    if (texto.isEmpty())
        return;
    // toInt gives 0 for text that is not a number or does not fit an int, and that clears the
    // description just as a typed zero does.
    const int codigo = texto.toInt();
    if (codigo <= 0) {
        ednom->clear();
        return;
    }
    // Read once per screen: a code typed again is not read again.
    auto achado = m_cacheItens.constFind(codigo);
    if (achado == m_cacheItens.constEnd()) {
        std::optional<QString> nome;
        try {
            nome = ConsultasDoCadastroDeProdutos(m_ctx.DM().ConexaoDeConsulta())
                       .NomeDoCodigo(u"t_itens"_s, u"deitem"_s, u"cditem"_s, codigo, std::nullopt);
        } catch (const Error &e) {
            MensagemDoErro(e);
            return;
        }
        // A code that was not found is not kept in the cache, so typing it again asks the database
        // again.
        if (!nome) {
            ednom->clear();
            return;
        }
        achado = m_cacheItens.insert(codigo, nome->trimmed());
    }
    ednom->setText(*achado);
}

// The part of the filter that the user does not type. Loading, adding an invoice and saving all
// take it from here, so they work with the same company and cities.
FiltroDaFormacao TForm_FormaPreco::ambiente() const
{
    FiltroDaFormacao f;
    f.empresaLogada = m_ctx.EmpresaAtual().CDEMP();
    f.cidades = {CidadeDaEmpresa(m_ctx.DM().ConexaoDeConsulta(), f.empresaLogada), m_ctx.Sessao().ibgematriz};
    return f;
}

// Moving to another row posts the one left behind, but the row under the cursor has no such event.
// It has to be posted by hand before the list is read or replaced.
void TForm_FormaPreco::postarPendente()
{
    const QModelIndex atual = DBGrid1->currentIndex();
    if (atual.isValid())
        qview->Postar(atual.row(), atual.column());
}

void TForm_FormaPreco::BitBtn1Click()
{
    FiltroDaFormacao f = ambiente();
    f.fornecedor = edfor->text();
    f.descricao = ednom->text();
    f.unidade = edund->text();
    f.grupo = edgru->text();
    f.notaFiscal = Numnf->text();
    f.codigo = Edit2->text();
    f.cst = edtCST->text();
    const QString data = Data->text().remove(u'/').trimmed();
    if (!data.isEmpty()) {
        // A date that does not exist, such as 31/02, gives an invalid QDate, and the load stops
        // here with the list and the filters untouched.
        f.ultimaEntrada = QDate::fromString(Data->text(), u"dd/MM/yyyy"_s);
        if (!f.ultimaEntrada.isValid()) {
            MensagemOK(u"\"%1\" não é uma data válida.\nInforme a data como dd/mm/aaaa."_s.arg(Data->text()));
            return;
        }
    }
    f.custoDaMatriz = CheckBox1->isChecked();
    f.mostrarSemSaldo = CheckBox2->isChecked();
    // The question is whether to abort, so 1, the yes, leaves; any other answer loads all the
    // products.
    if (f.vazio() && MensagemSimNaoComTitulo(u"Abortar o Carregamento de Todos os Itens na Tela?"_s, u"Confirmar"_s) == 1)
        return;
    try {
        Session &c = m_ctx.DM().ConexaoDeConsulta();
        // The name is kept for the report, which prints it next to the supplier's code.
        if (!f.fornecedor.trimmed().isEmpty())
            defor = FormacaoDePrecos(c, m_ctx.Relogio()).NomeDoFornecedor(f.fornecedor);
        postarPendente();
        qview->Abrir(c, m_ctx.Relogio(), f);
    } catch (const Error &e) {
        // The filters are cleared after a successful load, so here they keep what was typed for
        // another try.
        MensagemDoErro(e);
        return;
    }
    if (qview->rowCount() > 0)
        DBGrid1->setCurrentIndex(qview->index(0, ModeloDaFormacao::ColunaDoCampo(u"valcmp"_s)));
    // The group is not in this list and keeps its text for the next load.
    for (QLineEdit *e : {edfor, ednom, edund, Edit2, Numnf, edtCST, Data})
        e->clear();
    Edit2->setFocus();
    rodape();
}

void TForm_FormaPreco::PreencherComNota(int codfor, const QString &nrnfc)
{
    // Read before anything else, since opening the list again resets the model and the grid loses
    // its current cell. Acrescentar also needs it to know which field to post.
    const int coluna = DBGrid1->currentIndex().column();
    try {
        const QList<LinhaDaFormacao> linhas =
            FormacaoDePrecos(m_ctx.DM().ConexaoDeConsulta(), m_ctx.Relogio()).LinhasDaNota(codfor, nrnfc, ambiente());
        postarPendente();
        qview->Acrescentar(linhas, coluna);
        // Unlike BitBtn1Click, this leaves the supplier and the invoice in their fields, where
        // BitBtn4Click and dadosDoRelatorio read them afterwards.
        edfor->setText(QString::number(codfor));
        Numnf->setText(nrnfc);
        defor = FormacaoDePrecos(m_ctx.DM().ConexaoDeConsulta(), m_ctx.Relogio()).NomeDoFornecedor(edfor->text());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // Back to the first row, in the column the cursor stood in.
    if (qview->rowCount() > 0)
        DBGrid1->setCurrentIndex(qview->index(0, coluna >= 0 ? coluna : ModeloDaFormacao::ColunaDoCampo(u"valcmp"_s)));
}

// Gathers the report from the rows on the screen, including edits not saved yet. Errors from
// reading the remaining pages go to BitBtn3Click, which shows them.
DadosDoReajuste TForm_FormaPreco::dadosDoRelatorio()
{
    postarPendente();
    qview->CarregarTudo();
    DadosDoReajuste d;
    d.empresa =
        ListasDoEstoque(m_ctx.DM().Conexao()).NomeDaEmpresa(m_ctx.EmpresaAtual().CDEMP()).value_or(QString()).trimmed();
    // Code and name are joined: "12" in the field gives "12 - " followed by the name kept in defor
    // by the last lookup.
    if (!edfor->text().trimmed().isEmpty())
        d.fornecedor = edfor->text().trimmed() + u" - "_s + defor;
    d.emissao = m_ctx.Relogio().now();
    d.linhas = qview->Linhas();
    d.modo = qview->modo;
    return d;
}

void TForm_FormaPreco::BitBtn3Click()
{
    try {
        DialogService::current().openExternally(ExportarReajuste(dadosDoRelatorio()));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TForm_FormaPreco::BitBtn4Click()
{
    if (MensagemSimNao(u"Confirma Atualização?"_s) != 1)
        return;
    if (!qview->aberto())
        return;
    postarPendente();
    try {
        // The save covers every row of the list, also those the user never scrolled to, so the
        // remaining pages are read first; if that fails, nothing is written.
        qview->CarregarTudo();
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    OpcoesDaFormacao o;
    o.venda = chkVenda->isChecked();
    o.margem = chkMargem->isChecked();
    o.custo = chkCusto->isChecked();
    o.modo = qview->modo;
    o.fornecedor = edfor->text();
    o.notaFiscal = Numnf->text();
    const FiltroDaFormacao a = ambiente();
    o.empresaLogada = a.empresaLogada;
    o.cidades = a.cidades;
    o.usuario = m_ctx.Sessao().usuario;
    FormacaoDePrecos gravacao(m_ctx.DM().Conexao(), m_ctx.Relogio());
    try {
        // The first pass does not overwrite rows changed elsewhere since they were loaded; it
        // returns their codes in mantidos.
        ResultadoDaFormacao r = gravacao.Gravar(qview->Linhas(), o);
        if (!r.mantidos.isEmpty()) {
            QStringList codigos;
            QList<LinhaDaFormacao> linhas;
            // Picks just the refused rows, so the second pass, which overwrites, does not write
            // the others again. Answering no leaves those products as the other terminal saved
            // them.
            for (const LinhaDaFormacao &l : qview->Linhas())
                if (r.mantidos.contains(l.cditem)) {
                    codigos << QString::number(l.cditem);
                    linhas << l;
                }
            if (MensagemSimNao(u"Os produtos %1 foram alterados em outro terminal depois de carregados e não foram "
                               "gravados.\nDeseja gravar os valores desta tela sobre eles?"_s.arg(codigos.join(u", "_s)))
                == 1)
                gravacao.Gravar(linhas, o, true);
        }
    } catch (const Error &e) {
        // The list stays open for the correction.
        MensagemDoErro(e);
        return;
    }
    // Printing must come before LimparClick, because the report is built from the rows that it
    // removes.
    if (MensagemSimNao(u"Deseja imprimir essa formação de preços?"_s) == 1)
        BitBtn3Click();
    LimparClick();
}

void TForm_FormaPreco::LimparClick()
{
    qview->Fechar();
    // A model reset clears the current cell without emitting currentChanged, so the footer has to
    // be refreshed by hand.
    rodape();
}

// Copies the current cell's value to the whole column, in every row of the list and not just the
// visible ones.
void TForm_FormaPreco::SpeedButton3Click()
{
    const QModelIndex atual = DBGrid1->currentIndex();
    if (!atual.isValid())
        return;
    // Every stored number, also those the grid shows only ("Saldo",
    // "Custo Anterior"); the calculated ones follow their row.
    if (!ModeloDaFormacao::ColunaDeValor(atual.column())) {
        MensagemOK(u"Este campo não é válido!"_s);
        return;
    }
    // Posted before the value is read, so what is copied is the one left after the row's own
    // calculation.
    postarPendente();
    try {
        qview->CarregarTudo();
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // The product's code, not the row number, is used afterwards to put the cursor back.
    const int codigo = qview->Linha(atual.row()).cditem;
    const Currency valor =
        Currency::parse(qview->data(qview->index(atual.row(), atual.column()), Qt::EditRole).toString()).value_or(Currency());
    // Each row goes through the same two steps as a typed edit: Definir stores and marks, and
    // Postar calculates with this column as the edited field. Without the second, the rows would
    // stay marked and their calculation unfinished.
    for (int r = 0; r < qview->rowCount(); ++r) {
        qview->Definir(r, atual.column(), valor);
        qview->Postar(r, atual.column());
    }
    for (int r = 0; r < qview->rowCount(); ++r)
        if (qview->Linha(r).cditem == codigo)
            DBGrid1->setCurrentIndex(qview->index(r, atual.column()));
}

void TForm_FormaPreco::rodape()
{
    const QModelIndex atual = DBGrid1->currentIndex();
    // With no current cell the labels are emptied, so they do not keep showing a product that has
    // left the list.
    if (!atual.isValid() || atual.row() >= qview->rowCount()) {
        for (QLabel *l : {lbcodigo, lbdescricao, Label19, lbCompra})
            l->clear();
        return;
    }
    const LinhaDaFormacao &l = qview->Linha(atual.row());
    lbcodigo->setText(u"Cód.: "_s + QString::number(l.cditem));
    lbdescricao->setText(l.deitem);
    Label19->setText(u"Compra: R$ "_s);
    lbCompra->setText(l.valcmp.toString(2));
}

bool TForm_FormaPreco::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::ChildAdded && objeto == DBGrid1->viewport()) {
        // ChildAdded can arrive while the child is still being constructed, so nothing beyond
        // isWidgetType is asked of it.
        if (QObject *editor = static_cast<QChildEvent *>(evento)->child(); editor->isWidgetType())
            editor->installEventFilter(this);
        return QWidget::eventFilter(objeto, evento);
    }
    if (evento->type() != QEvent::KeyPress)
        return QWidget::eventFilter(objeto, evento);
    auto *k = static_cast<QKeyEvent *>(evento);
    // F9 in a cell being typed: the typed value goes into the cell first.
    if (k->key() == Qt::Key_F9 && objeto->isWidgetType() && objeto->parent() == DBGrid1->viewport()) {
        auto *editor = static_cast<QWidget *>(objeto);
        if (QAbstractItemDelegate *d = DBGrid1->itemDelegateForIndex(DBGrid1->currentIndex())) {
            // commitData sends the typed text through setData into the model. It must come before
            // SpeedButton3Click, which reads the value from the model and not from the editor.
            emit d->commitData(editor);
            emit d->closeEditor(editor);
        }
        SpeedButton3Click();
        return true;
    }
    if (k->key() == Qt::Key_F2 && objeto == Edit2) {
        PesquisarProduto();
        return true;
    }
    // The tax situation's F2 looks the group up, into the group's field.
    if (k->key() == Qt::Key_F2 && objeto == edtCST) {
        m_codigos->Pesquisar(edgru);
        return true;
    }
    if (objeto == DBGrid1) {
        if (k->key() == Qt::Key_F9) {
            SpeedButton3Click();
            return true;
        }
        // While a cell is edited its editor has the keys, not the grid.
        if (k->key() == Qt::Key_Delete) {
            // The row leaves the list in memory and is then absent from the save and the report
            // too; nothing is deleted from the database. A row with a pending edit stays, and the
            // key is consumed either way.
            const int linha = DBGrid1->currentIndex().row();
            if (!qview->editada(linha))
                qview->RemoverLinha(linha);
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

} // namespace vx::stock
