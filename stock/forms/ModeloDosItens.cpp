/*
 * A Qt table model over the lines of an invoice, edited cell by cell. One static table maps each
 * model column to a member of the line, and reading, editing, flags and headers all go through it;
 * two grids share the model, each showing its own range of columns. An edit passes through
 * aplicar, which parses the text and changes the line, and then goes to the m_lancar callback, at
 * once from editar and deferred from setData. The row count is a snapshot in m_mostradas, so
 * recarregar has to be called after lines are added or removed.
 */
#include "stock/forms/ModeloDosItens.h"

#include "stock/purchasing/CustoDaNota.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QTimer>

#include <variant>

namespace vx::stock {

namespace {

using Membro = std::variant<int LinhaDaNota::*, QString LinhaDaNota::*, Currency LinhaDaNota::*>;

// One model column, its number being its position in Colunas. The type of the member pointer
// decides how the cell is shown and parsed, so a new column needs only a table entry, plus the
// count below when it goes into the lower grid.
struct ColunaDosItens
{
    // Compared by name in aplicar, data and cadastral, so renaming a field here silently drops its
    // special handling there.
    const char *campo;
    const char *titulo;
    Membro membro;
    bool editavel;
    // Kept in the lower grid's order but never shown.
    bool oculta = false;
};

// The lower grid's columns in order, then the upper grid's.
const ColunaDosItens Colunas[] = {
    {"cditem", "Código", &LinhaDaNota::cditem, true},
    {"cditemnf", "Código NF", &LinhaDaNota::cditemnf, true},
    {"aliqnf", "ICMS%", &LinhaDaNota::aliqnf, true},
    {"desc_pisconf", "DscPisCof", &LinhaDaNota::desc_pisconf, true},
    {"IcmsNtf", "Notif%", &LinhaDaNota::IcmsNtf, true},
    {"DescCom", "Desc%", &LinhaDaNota::DescCom, true},
    {"_Mult", "Mult", &LinhaDaNota::mult, true},
    {"valcmp", "Compra", &LinhaDaNota::valcmp, true},
    {"QtSol", "Qtde NF", &LinhaDaNota::QtSol, true},
    {"ipi", "Vlr IPI", &LinhaDaNota::ipi, true},
    {"CaCusto", "Custo", &LinhaDaNota::CaCusto, false},
    {"margem", "Markup%", &LinhaDaNota::margem, true},
    {"margematac", "MG.Atac%", &LinhaDaNota::margematac, true},
    {"preco", "Venda", &LinhaDaNota::preco, true},
    {"precoatac", "Precoatac", &LinhaDaNota::precoatac, true},
    {"precomin", "Mínimo", &LinhaDaNota::precomin, true},
    {"Total", "Total", &LinhaDaNota::Total, false, true},
    {"CaLucroReal", "Lcr Real %", &LinhaDaNota::CaLucroReal, false},
    {"calclucroatac", "Lcr Atac.%", &LinhaDaNota::calclucroatac, false},
    {"Total", "Total", &LinhaDaNota::Total, false},
    {"codcst", "CST", &LinhaDaNota::codcst, true},
    {"cstent", "CSTENT", &LinhaDaNota::cstent, true},
    {"cest", "CEST", &LinhaDaNota::cest, true},
    {"Clasfis", "NCM", &LinhaDaNota::Clasfis, true},
    {"icms_l", "ICMS", &LinhaDaNota::icms_l, false},
    {"QtAte", "Atendido", &LinhaDaNota::QtAte, false},
    {"perc_ST", "PSubTrib", &LinhaDaNota::perc_ST, true},
    {"percipi", "PercIPI", &LinhaDaNota::percipi, true},
    {"barcodeit", "Código de Barras", &LinhaDaNota::barcodeit, false},
    // The upper grid.
    {"deitem", "Descrição", &LinhaDaNota::deitem, false},
    {"mrcitem", "Marca", &LinhaDaNota::mrcitem, false},
    {"undven", "Und", &LinhaDaNota::undven, false},
    {"sldatual", "Saldo Atual", &LinhaDaNota::sldatual, false},
    {"valant", "Preço Atual", &LinhaDaNota::valant, false},
    {"Valcmp2", "Compra Anter", &LinhaDaNota::Valcmp2, false},
    {"precoAtacAnt", "Preço Atac", &LinhaDaNota::precoAtacAnt, false},
    {"custo", "Custo Anter", &LinhaDaNota::custo, false},
    {"MinimoAnt", "Míni Anter", &LinhaDaNota::MinimoAnt, false},
};
// Must equal the number of entries before the upper grid's part, the hidden one included. Columns
// 0 to 28 are the lower grid and the rest the upper; an entry added above that border without
// raising this count pushes the last lower column into the upper grid.
constexpr int ColunasDeBaixo = 29;
constexpr int TotalDeColunas = int(std::size(Colunas));

// Register data of the product edited on a line: written with the note.
bool cadastral(const QString &campo)
{
    // The comparison is case-sensitive and has to follow the spelling in Colunas, as in "Clasfis".
    return campo == u"codcst" || campo == u"Clasfis" || campo == u"cest" || campo == u"cditemnf";
}

} // namespace

QString FormatarValor(Currency valor)
{
    QString t = valor.toString(4, true);
    const qsizetype virgula = t.indexOf(u',');
    if (virgula < 0)
        return t;
    // Trailing zeros go, but two decimals stay: "12,5000" becomes "12,50", "12,3450" becomes
    // "12,345" and "12,3456" is left whole.
    while (t.size() > virgula + 3 && t.endsWith(u'0'))
        t.chop(1);
    return t;
}

ModeloDosItens::ModeloDosItens(QList<LinhaDaNota> &linhas, Lancar lancar, QObject *parent)
    : QAbstractTableModel(parent), m_linhas(linhas), m_lancar(std::move(lancar))
{
}

int ModeloDosItens::rowCount(const QModelIndex &parent) const
{
    // Not m_linhas.size(): the views must see the count change only between beginResetModel and
    // endResetModel in recarregar. A valid parent gives 0 because the table has no child rows.
    return parent.isValid() ? 0 : int(m_mostradas);
}

int ModeloDosItens::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : TotalDeColunas;
}

QString ModeloDosItens::texto(int linha, int coluna) const
{
    // The list may already be shorter than the row count the views know, so a row they still ask
    // for gives an empty text.
    if (linha < 0 || linha >= m_linhas.size() || coluna < 0 || coluna >= TotalDeColunas)
        return {};
    const LinhaDaNota &l = m_linhas.at(linha);
    return std::visit(
        [&l](auto membro) -> QString {
            const auto &v = l.*membro;
            using T = std::decay_t<decltype(v)>;
            // A whole number of 0 shows as an empty cell, and aplicar reads an empty cell back as
            // 0. A Currency of 0 is still written out.
            if constexpr (std::is_same_v<T, int>)
                return v == 0 ? QString() : QString::number(v);
            else if constexpr (std::is_same_v<T, QString>)
                return v;
            else
                return FormatarValor(v);
        },
        Colunas[coluna].membro);
}

QVariant ModeloDosItens::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // The editor opens with the very text the cell shows, so what FormatarValor writes must be
    // readable by Currency::parse in aplicar.
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return texto(index.row(), index.column());
    if (index.row() >= m_linhas.size())
        return {};
    const LinhaDaNota &l = m_linhas.at(index.row());
    if (role == Qt::FontRole && QLatin1String(Colunas[index.column()].campo) == QLatin1String("CaCusto")) {
        QFont f;
        f.setBold(true);
        return f;
    }
    if (role == Qt::ToolTipRole && !l.marcas.isEmpty())
        return l.marcas.join(u'\n');
    if (role == Qt::BackgroundRole && !l.marcas.isEmpty())
        return QBrush(QColor(255, 236, 179));
    return {};
}

// Shared by setData and editar. A rejected text, an unknown cell or a read-only column gives false
// and leaves the line as it was. The two output arguments are meant for m_lancar and count only
// when the result is true.
bool ModeloDosItens::aplicar(int linha, int coluna, const QString &valor, bool &modoPreco, Currency &vendaAntes)
{
    if (linha < 0 || linha >= m_linhas.size() || coluna < 0 || coluna >= TotalDeColunas || !Colunas[coluna].editavel)
        return false;
    LinhaDaNota &l = m_linhas[linha];
    // Taken before the edit, since the new value may overwrite preco itself.
    vendaAntes = l.preco;
    const QString texto = valor.trimmed();
    const QString nome = QString::fromLatin1(Colunas[coluna].campo);
    const bool aceito = std::visit(
        [&](auto membro) -> bool {
            auto &v = l.*membro;
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int>) {
                bool ok = false;
                const int n = texto.isEmpty() ? 0 : texto.toInt(&ok);
                if (!texto.isEmpty() && !ok)
                    return false;
                // Another product code means the line has to be posted again. The test must come
                // before the assignment, which would make both values equal; retyping the same
                // code keeps the line posted.
                if (nome == u"cditem" && n != v)
                    l.lancada = false;
                v = n;
                return true;
            } else if constexpr (std::is_same_v<T, QString>) {
                // Only a real change on a line already posted marks the register data as altered;
                // retyping the same text does not.
                if (v != texto && cadastral(nome) && l.lancada)
                    l.cadastroAlterado = true;
                v = texto;
                return true;
            } else {
                const std::optional<Currency> c = texto.isEmpty() ? Currency() : Currency::parse(texto);
                if (!c)
                    return false;
                // These three fields hand the whole line to a function of their own instead of
                // just storing the number. The other Currency columns are plain assignments.
                if (nome == u"_Mult")
                    AplicarMultiplicador(l, *c);
                else if (nome == u"QtSol")
                    QuantidadeDigitada(l, *c);
                else if (nome == u"valcmp")
                    CompraDigitada(l, *c);
                else
                    v = *c;
                return true;
            }
        },
        Colunas[coluna].membro);
    modoPreco = nome == u"preco" || nome == u"precoatac";
    return aceito;
}

bool ModeloDosItens::setData(const QModelIndex &index, const QVariant &value, int role)
{
    bool modoPreco = false;
    Currency vendaAntes;
    if (!index.isValid() || role != Qt::EditRole ||
        !aplicar(index.row(), index.column(), value.toString(), modoPreco, vendaAntes))
        return false;
    emit dataChanged(index, index);
    // The line is posted once the grid has closed its editor: posting may
    // add or remove lines and move the current cell.
    const int linha = index.row();
    // The timer runs on the next pass of the event loop and is dropped if the model is destroyed
    // first. The row number and old price are captured by value, since the index and the locals do
    // not outlive this call.
    QTimer::singleShot(0, this, [this, linha, modoPreco, vendaAntes] {
        if (m_lancar)
            m_lancar(linha, modoPreco, vendaAntes);
    });
    return true;
}

// For edits made from code, with no cell editor open: the line is posted before this returns. No
// dataChanged is emitted here, so refreshing the views is left to the callback or to recarregar.
bool ModeloDosItens::editar(int linha, int coluna, const QString &valor)
{
    bool modoPreco = false;
    Currency vendaAntes;
    if (!aplicar(linha, coluna, valor, modoPreco, vendaAntes))
        return false;
    if (m_lancar)
        m_lancar(linha, modoPreco, vendaAntes);
    return true;
}

Qt::ItemFlags ModeloDosItens::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && Colunas[index.column()].editavel)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant ModeloDosItens::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < TotalDeColunas)
        return QString::fromUtf8(Colunas[section].titulo);
    return QAbstractTableModel::headerData(section, orientation, role);
}

int ModeloDosItens::coluna(const QString &campo)
{
    // Hidden entries are skipped because "Total" stands twice in the table: the name finds column
    // 19, not the hidden 16. Case is ignored, and an unknown name gives -1.
    for (int i = 0; i < TotalDeColunas; ++i)
        if (!Colunas[i].oculta && campo.compare(QLatin1String(Colunas[i].campo), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool ModeloDosItens::oculta(int coluna)
{
    return coluna >= 0 && coluna < TotalDeColunas && Colunas[coluna].oculta;
}

QString ModeloDosItens::campo(int coluna)
{
    return coluna >= 0 && coluna < TotalDeColunas ? QString::fromLatin1(Colunas[coluna].campo) : QString();
}

bool ModeloDosItens::numerica(int coluna)
{
    // True for Currency members alone; columns held as int count as not numeric here.
    return coluna >= 0 && coluna < TotalDeColunas && std::holds_alternative<Currency LinhaDaNota::*>(Colunas[coluna].membro);
}

QList<int> ModeloDosItens::colunasDeBaixo()
{
    QList<int> c;
    for (int i = 0; i < ColunasDeBaixo; ++i)
        c << i;
    return c;
}

QList<int> ModeloDosItens::colunasDeCima()
{
    QList<int> c;
    for (int i = ColunasDeBaixo; i < TotalDeColunas; ++i)
        c << i;
    return c;
}

void ModeloDosItens::recarregar()
{
    // With the same number of lines the cells are merely announced as changed, which keeps the
    // selection and the current cell; a reset would lose them. With no lines there is nothing to
    // announce, and index(-1, ...) is avoided.
    if (m_linhas.size() == m_mostradas) {
        if (m_mostradas > 0)
            emit dataChanged(index(0, 0), index(int(m_mostradas) - 1, TotalDeColunas - 1));
        return;
    }
    beginResetModel();
    // The new count has to be taken between the two reset calls, so that the views read it afresh.
    m_mostradas = m_linhas.size();
    endResetModel();
}

} // namespace vx::stock
