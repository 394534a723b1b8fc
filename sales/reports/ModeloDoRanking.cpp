/*
 * Turns the rows of a paged query into ranking cells, both for a grid and for a spreadsheet table.
 * ValorDoRanking is the one place where a cell gets its value: the model's data() and
 * TabelaDoRanking both go through it, with `exibir` choosing shown text or plain value. Columns
 * are looked up by name in the result's own column list, so the two travel together. The model
 * starts from a first page given to Definir and appends later pages through the reader, each one
 * asked for by the key of the last row held; m_fim says when to stop.
 */
#include "sales/reports/ModeloDoRanking.h"

#include "sales/reports/FaturamentoERanking.h"

#include "core/db/ValoresSql.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"

#include <QColor>
#include <QDateTime>
#include <QFont>

using namespace Qt::StringLiterals;

namespace vx::sales::relatorios {

namespace {

// The column names in `nomes` have to be in capitals, as only the wanted name is raised before the
// search. An unknown name gives index -1, for which value() returns an empty QVariant, so a column
// absent from the statement reads as null and not as an error.
QVariant Campo(const QStringList &nomes, const QVariantList &linha, const QString &campo)
{
    return linha.value(nomes.indexOf(campo.toUpper()));
}

// The statement holds money as whole ten-thousandths, so 125000 reads as 12,50; a null or absent
// column reads as zero.
Currency Dinheiro(const QStringList &nomes, const QVariantList &linha, const QString &campo)
{
    return Currency::fromRaw(Campo(nomes, linha, campo).toLongLong());
}

// total ÷ quantity rounded once to `casas` decimals (2 or 4): the money
// type's quotient is rounded at four, so for two it divides a hundredth of
// the total, as a 50,00 over 1,010 kg reads 49,50 (49,5049…) and not the
// 49,51 of 49,5050.
Currency MediaDe(Currency total, Currency quantidade, int casas)
{
    return casas == 4 ? total / quantidade : total / (quantidade * qint64(100)) * qint64(100);
}

// A worked-out value; shares and markups come rounded once to `casas`
// decimals, as they are shown.
std::optional<Currency> Calculado(const QString &campo, const QStringList &nomes, const QVariantList &linha,
                                  const RegrasDoRanking &regras, int casas)
{
    // Both are read for every worked-out column, so a statement lacking CUSTO simply yields a cost
    // of zero here.
    const Currency total = Dinheiro(nomes, linha, u"TOTAL"_s);
    const Currency custo = Dinheiro(nomes, linha, u"CUSTO"_s);
    if (campo == u"PARTIC"_s)
        return Participacao(total, regras.base, casas);
    if (campo == u"MARKUP"_s)
        return Markup(total, custo, casas);
    // A total of 150 over a cost of 100 gives (150 - 100) as a percentage of 100, that is 50; a
    // cost of zero or below gives no value, which also keeps the division away from zero.
    if (campo == u"MARKUPC"_s)
        return custo > Currency() ? std::optional<Currency>(PorCentoDe(total - custo, custo, casas)) : std::nullopt;
    if (campo == u"PRECOMED"_s) {
        // Unlike TOTAL, the quantity is read as an ordinary decimal number, not as
        // ten-thousandths.
        const Currency q = Currency::fromDouble(Campo(nomes, linha, u"QTDE"_s).toDouble());
        return q > Currency() ? std::optional<Currency>(MediaDe(total, q, casas)) : std::nullopt;
    }
    if (campo == u"PRCMED"_s) {
        const Currency q = Currency::fromDouble(Campo(nomes, linha, u"QTDE"_s).toDouble());
        // Only zero is set apart here: a negative net quantity, as when returns exceed sales, is
        // still divided, while PRECOMED gives nothing for it.
        return q.isZero() ? Currency() : MediaDe(total, q, casas);
    }
    if (campo == u"PARTPED"_s)
        return Participacao(total, Dinheiro(nomes, linha, u"VALOR"_s), casas);
    return std::nullopt;
}

QString Grupos(Currency v, int casas)
{
    return v.roundedHalfAwayFromZero(casas).toString(casas, true);
}

bool Numerica(const ColunaDoRanking &c)
{
    // There is no default label, so that a compiler warning for unhandled enumerators can point at
    // a format added later; the return after the switch covers values outside the enum.
    switch (c.formato) {
    case FormatoDoRanking::Contagem:
    case FormatoDoRanking::Dinheiro:
    case FormatoDoRanking::Quantidade:
    case FormatoDoRanking::QuantidadeFixa:
    case FormatoDoRanking::Valor:
    case FormatoDoRanking::Percentual:
        return true;
    case FormatoDoRanking::Texto:
    case FormatoDoRanking::Codigo:
    case FormatoDoRanking::Data:
    case FormatoDoRanking::CodigoComZeros:
        return false;
    }
    return false;
}

// A number column with its own decimals, rounded to the two it shows; a
// missing value has none.
std::optional<Currency> ComSuasCasas(const ColunaDoRanking &c, const QStringList &nomes, const QVariantList &linha,
                                     const RegrasDoRanking &regras)
{
    std::optional<Currency> n;
    if (ColunaCalculada(c.campo)) {
        // Worked out at two decimals from the start, because rounding first to four and then to
        // two could move the last digit: 0,12496 would go to 0,1250 and then to 0,13 instead of
        // 0,12.
        n = Calculado(c.campo, nomes, linha, regras, 2);
    } else {
        const QVariant v = Campo(nomes, linha, c.campo);
        if (c.formato == FormatoDoRanking::Dinheiro)
            n = Currency::fromRaw(v.toLongLong());
        else if (!v.isNull())
            n = Currency::fromVariant(v);
    }
    if (!n)
        return std::nullopt;
    return n->roundedHalfAwayFromZero(2);
}

// What the spreadsheet gets of a shown number: the number as shown.
QVariant ComoMostrado(const std::optional<Currency> &n)
{
    return n ? QVariant(n->toDouble()) : QVariant();
}

} // namespace

QList<ColunaDoRanking> ColunasDoModo(int modo, QList<ColunaDoRanking> colunas)
{
    // One entry per place that a mode changes. A null title keeps the caller's title, and a place
    // without an entry, such as 5 and 6 in mode 1, is left entirely as it came.
    struct Lugar
    {
        int modo, coluna; // from 1, as the dialog counts them
        const char *titulo;
        CasasDoRanking casas;
    };
    static const Lugar lugares[] = {
        {1, 1, "Código", CasasDoRanking::DoFormato},     {1, 2, "Descrição", CasasDoRanking::DoFormato},
        {1, 3, nullptr, CasasDoRanking::AteDuas},        {1, 4, nullptr, CasasDoRanking::AteDuas},
        {1, 7, "% Partic", CasasDoRanking::AteDuas},     {1, 8, "EMP", CasasDoRanking::DoFormato},
        {2, 1, "Código", CasasDoRanking::DoFormato},     {2, 2, "Descrição", CasasDoRanking::DoFormato},
        {2, 3, "UND", CasasDoRanking::DoFormato},        {2, 4, nullptr, CasasDoRanking::AteDuas},
        {2, 5, nullptr, CasasDoRanking::AteDuas},        {2, 6, nullptr, CasasDoRanking::Duas},
        {2, 7, nullptr, CasasDoRanking::Duas},           {2, 8, "% Partic", CasasDoRanking::AteDuas},
        {2, 9, "EMP", CasasDoRanking::DoFormato},
    };
    for (const Lugar &l : lugares) {
        // Mode 0 matches no entry, so the list comes back untouched; a list shorter than the table
        // just skips the places it lacks.
        if (l.modo != modo || l.coluna > colunas.size())
            continue;
        ColunaDoRanking &c = colunas[l.coluna - 1];
        if (l.titulo)
            c.titulo = QString::fromUtf8(l.titulo);
        // Only a number takes a number's display.
        if (l.casas != CasasDoRanking::DoFormato && Numerica(c))
            c.casas = l.casas;
    }
    return colunas;
}

bool ColunaCalculada(const QString &campo)
{
    static const QStringList calculadas{u"POS"_s,      u"PARTIC"_s, u"MARKUP"_s, u"MARKUPC"_s,
                                        u"PRECOMED"_s, u"PRCMED"_s, u"PARTPED"_s};
    return calculadas.contains(campo);
}

QVariant ValorDoRanking(const ColunaDoRanking &c, const QStringList &nomes, const QVariantList &linha,
                        const RegrasDoRanking &regras, bool exibir)
{
    // The column's own decimals win over its format, so this test comes before all the others. POS
    // is kept out of it because a place is a whole number and is not among the values Calculado
    // works out.
    if (c.casas != CasasDoRanking::DoFormato && c.campo != u"POS"_s) {
        const std::optional<Currency> n = ComSuasCasas(c, nomes, linha, regras);
        if (!exibir)
            return ComoMostrado(n);
        if (!n)
            return QString();
        return c.casas == CasasDoRanking::Duas ? n->toString(2, true) : NumeroExibido(*n, 2);
    }
    if (c.campo == u"POS"_s) {
        const qint64 n = Campo(nomes, linha, u"LINHA"_s).toLongLong();
        const qint64 pos = regras.numerados < 0 || (regras.numerados > 0 && n > regras.numerados) ? 0 : n;
        return exibir ? QVariant(QString::number(pos)) : QVariant(pos);
    }
    if (ColunaCalculada(c.campo)) {
        // For a worked-out column the format only decides between four decimals and two; the
        // rounding is asked of Calculado so that it happens on the full quotient.
        const bool quatro = c.formato == FormatoDoRanking::Percentual;
        const auto v = Calculado(c.campo, nomes, linha, regras, quatro ? 4 : 2);
        // No value means a blank cell, which differs from a share or price that really is zero.
        if (!v)
            return exibir ? QVariant(QString()) : QVariant();
        if (quatro)
            return exibir ? QVariant(NumeroExibido(*v, 4, 2)) : QVariant(v->toDouble());
        return exibir ? QVariant(Grupos(*v, 2)) : QVariant(v->roundedHalfAwayFromZero(2).toDouble());
    }
    const QVariant v = Campo(nomes, linha, c.campo);
    switch (c.formato) {
    case FormatoDoRanking::Dinheiro: {
        const Currency m = Currency::fromRaw(v.toLongLong());
        return exibir ? QVariant(m.toString(2)) : QVariant(m.roundedHalfAwayFromZero(2).toDouble());
    }
    case FormatoDoRanking::Contagem:
        return exibir ? QVariant(Currency::fromInt(v.toLongLong()).toString(0)) : QVariant(v.toLongLong());
    case FormatoDoRanking::Quantidade:
        if (exibir)
            return ModeloPaginado::Formatar(v, FormatoDaColuna::Quantidade);
        // A null quantity stays an empty cell in the spreadsheet instead of becoming a 0 that
        // would count in an average.
        return ComoMostrado(v.isNull() ? std::nullopt
                                       : std::optional<Currency>(Currency::fromVariant(v).roundedHalfAwayFromZero(2)));
    case FormatoDoRanking::QuantidadeFixa:
        return exibir ? QVariant(NumeroExibido(Currency::fromVariant(v), 2, 2))
                      : QVariant(Currency::fromVariant(v).roundedHalfAwayFromZero(2).toDouble());
    case FormatoDoRanking::Valor:
        return exibir ? QVariant(v.isNull() ? QString() : Currency::fromVariant(v).toString(2))
                      : QVariant(Currency::fromVariant(v).roundedHalfAwayFromZero(2).toDouble());
    case FormatoDoRanking::Data: {
        if (exibir)
            return ModeloPaginado::Formatar(v, FormatoDaColuna::DataLonga);
        // SQLite hands a moment back as its text: the spreadsheet gets the day.
        const QDate dia = sql::lerData(v);
        return dia.isValid() ? QVariant(dia) : QVariant();
    }
    case FormatoDoRanking::CodigoComZeros:
        if (!exibir)
            return v;
        // The width is a minimum: 12 becomes 000012 and 1234567 keeps its seven digits. Null is
        // tested first, since it would otherwise turn into 000000.
        return v.isNull() ? QVariant(QString()) : QVariant(u"%1"_s.arg(v.toLongLong(), 6, 10, QChar(u'0')));
    case FormatoDoRanking::Codigo:
    case FormatoDoRanking::Texto:
    case FormatoDoRanking::Percentual:
        // Percentual gets here only for a column read from the statement, which is shown as its
        // text; the worked-out ones have returned above.
        return exibir ? QVariant(v.toString().trimmed()) : v;
    }
    return v;
}

// Titles and cells follow the same column list, so they line up, and the names come from the page
// itself, in the order of its rows.
TabelaExportada TabelaDoRanking(const QList<ColunaDoRanking> &colunas, const PaginaDaConsulta &tudo,
                                const RegrasDoRanking &regras)
{
    TabelaExportada t;
    for (const ColunaDoRanking &c : colunas)
        t.titulos << c.titulo;
    t.linhas.reserve(tudo.linhas.size());
    for (const QVariantList &l : tudo.linhas) {
        QList<QVariant> r;
        r.reserve(colunas.size());
        for (const ColunaDoRanking &c : colunas)
            r << ValorDoRanking(c, tudo.colunas, l, regras, false);
        t.linhas << r;
    }
    return t;
}

ModeloDoRanking::ModeloDoRanking(QList<ColunaDoRanking> colunas, QObject *dono)
    : QAbstractTableModel(dono), m_colunas(std::move(colunas))
{
}

// Everything the cells depend on changes between beginResetModel and endResetModel, so a view
// never reads new rows with old names or rules. The clicked title and its order are dropped with
// the old list, while m_coresDoEstilo stays, as it belongs to the grid's selection and not to the
// data.
void ModeloDoRanking::Definir(ConsultaPaginada consulta, PaginaDaConsulta primeira, RegrasDoRanking regras,
                              Leitor leitor)
{
    beginResetModel();
    m_consulta = std::move(consulta);
    m_nomes = primeira.colunas;
    m_linhas = std::move(primeira.linhas);
    m_regras = regras;
    m_leitor = std::move(leitor);
    m_ordemDoTitulo.reset();
    m_tituloMarcado = -1;
    // A page that is not full is the last one. With exactly 200 rows the end is still unknown, and
    // one more read, coming back empty, settles it.
    m_fim = m_linhas.size() < TamanhoDaPagina;
    m_definido = true;
    endResetModel();
}

// Only the rows go; the query, names, rules and reader stay readable. m_fim has to be set, or the
// view could ask for another page of a list that has been emptied.
void ModeloDoRanking::Limpar()
{
    beginResetModel();
    m_linhas.clear();
    m_fim = true;
    m_definido = false;
    endResetModel();
}

QVariant ModeloDoRanking::valor(int linha, const QString &campo) const
{
    return Campo(m_nomes, m_linhas.value(linha), campo);
}

QString ModeloDoRanking::texto(int linha, const QString &campo) const
{
    // A field with a column gives the text the grid shows, decimals and all; one without a column
    // gives the stored value as text, so money then reads in raw ten-thousandths. This match is
    // case-sensitive, unlike the one in valor().
    for (int c = 0; c < m_colunas.size(); ++c)
        if (m_colunas.at(c).campo == campo)
            return data(index(linha, c)).toString();
    return valor(linha, campo).toString();
}

bool ModeloDoRanking::temMargem(int linha) const
{
    // A row number out of range gives an empty row here, whose total and cost both read as zero.
    const QVariantList l = m_linhas.value(linha);
    return MarkupPositivo(Dinheiro(m_nomes, l, u"TOTAL"_s), Dinheiro(m_nomes, l, u"CUSTO"_s));
}

int ModeloDoRanking::rowCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : int(m_linhas.size());
}

int ModeloDoRanking::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : int(m_colunas.size());
}

QVariant ModeloDoRanking::data(const QModelIndex &i, int papel) const
{
    // Rows and columns are checked against the lists as they are now, since at() requires an index
    // in range.
    if (!i.isValid() || i.row() >= m_linhas.size() || i.column() >= m_colunas.size())
        return {};
    const ColunaDoRanking &c = m_colunas.at(i.column());
    switch (papel) {
    case Qt::DisplayRole:
        return ValorDoRanking(c, m_nomes, m_linhas.at(i.row()), m_regras, true);
    // The value itself, as the spreadsheet export of a grid reads it.
    case Qt::UserRole:
    case Qt::EditRole:
        return ValorDoRanking(c, m_nomes, m_linhas.at(i.row()), m_regras, false);
    case Qt::TextAlignmentRole:
        // This looks at the format alone, so codes stand on the right along with the numbers.
        return c.formato == FormatoDoRanking::Texto || c.formato == FormatoDoRanking::Data
            ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
            : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        // Stripes by the row counter, which each consultation starts at 1
        // and raises before each row: the first row gets 2 and is grey, an
        // odd count (the second row, the fourth…) white. The count follows
        // the row, so a sort or a scroll back keeps each row's colour.
        if (m_coresDoEstilo || !m_regras.listra.isValid())
            return {};
        return (i.row() + 2) % 2 ? QColor(0xFF, 0xFF, 0xFF) : m_regras.listra;
    case Qt::ForegroundRole: {
        if (m_coresDoEstilo)
            return {};
        // The rule is checked before the margin, so a ranking that does not use red never works
        // out the markup for its font.
        if (!m_regras.vermelhoSemMargem)
            return QColor(Qt::black);
        return temMargem(i.row()) ? QColor(Qt::black) : QColor(Qt::red);
    }
    default:
        return {};
    }
}

QVariant ModeloDoRanking::headerData(int secao, Qt::Orientation o, int papel) const
{
    if (o == Qt::Horizontal && secao < m_colunas.size()) {
        if (papel == Qt::DisplayRole)
            return m_colunas.at(secao).titulo;
        if (papel == Qt::UserRole)
            return m_colunas.at(secao).campo;
        if (papel == Qt::FontRole) {
            QFont f;
            f.setBold(secao == m_tituloMarcado);
            return f;
        }
    }
    return QAbstractTableModel::headerData(secao, o, papel);
}

void ModeloDoRanking::CoresDoEstilo(bool sim)
{
    if (sim == m_coresDoEstilo)
        return;
    m_coresDoEstilo = sim;
    // An empty grid has no first or last cell to name in the signal. Only the two colour roles are
    // announced, as the values themselves have not changed.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1),
                         {Qt::BackgroundRole, Qt::ForegroundRole});
}

void ModeloDoRanking::MarcarTitulo(int coluna)
{
    if (coluna == m_tituloMarcado)
        return;
    m_tituloMarcado = coluna;
    // The whole header is announced because two titles change at once: the one losing its bold and
    // the one gaining it.
    if (!m_colunas.isEmpty())
        emit headerDataChanged(Qt::Horizontal, 0, int(m_colunas.size()) - 1);
}

bool ModeloDoRanking::canFetchMore(const QModelIndex &pai) const
{
    // Rows have no children, so only the root can grow; a model never given a reader cannot grow
    // either.
    return !pai.isValid() && !m_fim && m_leitor;
}

void ModeloDoRanking::fetchMore(const QModelIndex &pai)
{
    // The next page is asked for by the last row's key, so without a row there is nothing to
    // continue from.
    if (!canFetchMore(pai) || m_linhas.isEmpty())
        return;
    PaginaDaConsulta p;
    try {
        // The read comes before any change to the model, so a failure leaves rows and m_fim as
        // they were.
        p = m_leitor(m_consulta, m_consulta.ChaveDe(m_nomes, m_linhas.last()), TamanhoDaPagina);
    } catch (const Error &e) {
        // The rows already read stay; scrolling again retries.
        emit Falhou(e.message());
        return;
    }
    // Set before the empty-page return, since an empty page is what ends a list whose length is a
    // multiple of 200.
    m_fim = p.linhas.size() < TamanhoDaPagina;
    if (p.linhas.isEmpty())
        return;
    // The last index is inclusive: 50 rows after 200 are announced as 200 to 249. An empty page
    // would make the range end before it starts, hence the return above.
    beginInsertRows({}, int(m_linhas.size()), int(m_linhas.size() + p.linhas.size() - 1));
    m_linhas += p.linhas;
    endInsertRows();
}

bool ModeloDoRanking::LerMais()
{
    // fetchMore returns nothing, so growth of the row count is what tells success.
    const int lidas = rowCount();
    fetchMore({});
    return rowCount() > lidas;
}

bool ModeloDoRanking::LerTudo()
{
    // LerMais is false both for a failed read and for an empty last page. The second has set
    // m_fim, so canFetchMore is then false and the result is true; after a failure it stays true
    // and the result is false.
    while (canFetchMore({}))
        if (!LerMais())
            return !canFetchMore({});
    return true;
}

} // namespace vx::sales::relatorios
