/*
 * Reads long query results a page at a time by key and shows them in a grid without blocking the
 * interface. ConsultaPaginada builds the page statement, LerPagina runs it or cuts the page from
 * rows already kept, and LerTotais works out the totals, whole or by ranges. ModeloPaginado queues
 * these readings to a LeitorPaginado on its own thread and takes the answers back through queued
 * signals. A generation number travels with each request, and an answer carrying an old number is
 * dropped. Carregar has to come first: it resets the state that the page, totals and failure
 * handlers then share.
 */
#include "core/dm/ModeloPaginado.h"

#include "core/db/LeiturasAoMesmoTempo.h"
#include "core/db/Session.h"
#include "core/db/ValoresSql.h"
#include "core/util/Celulas.h"
#include "core/util/Currency.h"
#include "core/util/Error.h"
#include "core/util/Exibicao.h"

#include <QCursor>
#include <QGuiApplication>
#include <QDateTime>
#include <QMetaObject>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <limits>
#include <vector>

using namespace Qt::StringLiterals;

namespace vx {

// The placeholders are positional, so the values are appended in the order their marks appear in
// the text: those of `selecao`, then the keys of the previous row, then those of the complement.
// Moving a piece of the SQL means moving its values with it.
std::pair<QString, QVariantList> ConsultaPaginada::Pagina(const QVariantList &depois, int quantidade) const
{
    QString sql = u"SELECT * FROM ("_s + selecao + u") q"_s;
    QVariantList v = valores;
    if (!depois.isEmpty()) {
        // (k1 > a) OR (k1 = a AND k2 > b) OR …, each key in its own direction.
        // A key that may be empty compares its empty value apart: it comes
        // before every value, and nothing comes before it.
        QStringList ou;
        // With the order NOME descending, CODIGO ascending and the last row ("B", 7), this gives
        // (q.NOME < ?) OR (q.NOME = ? AND q.CODIGO > ?), bound to "B", "B", 7.
        for (int i = 0; i < ordem.size() && i < depois.size(); ++i) {
            const Chave &k = ordem.at(i);
            const bool vazia = k.nula && depois.at(i).isNull();
            // Descending, the empty values are the last of this key, so no row can follow by it.
            // The later keys still get their terms, where this one takes part as IS NULL.
            if (vazia && k.descendente)
                continue;
            QStringList e;
            for (int j = 0; j < i; ++j) {
                // In SQL, NULL = NULL is not true, so an equality would lose the remaining rows
                // with this empty key. IS NULL takes no placeholder, hence no value is added.
                if (ordem.at(j).nula && depois.at(j).isNull()) {
                    e << u"q.%1 IS NULL"_s.arg(ordem.at(j).coluna);
                    continue;
                }
                e << u"q.%1 = ?"_s.arg(ordem.at(j).coluna);
                v << depois.at(j);
            }
            if (vazia) {
                e << u"q.%1 IS NOT NULL"_s.arg(k.coluna);
            } else if (k.nula && k.descendente) {
                // Going down from a value, the smaller ones follow and then the empty ones, which
                // a plain < would leave out. Ascending needs no such care: the empty ones have
                // already passed, and > skips them.
                e << u"(q.%1 < ? OR q.%1 IS NULL)"_s.arg(k.coluna);
                v << depois.at(i);
            } else {
                e << u"q.%1 %2 ?"_s.arg(k.coluna, k.descendente ? u"<"_s : u">"_s);
                v << depois.at(i);
            }
            ou << u"("_s + e.join(u" AND "_s) + u")"_s;
        }
        // Nothing comes after an empty value of the only key, descending.
        sql += u" WHERE "_s + (ou.isEmpty() ? u"1 = 0"_s : ou.join(u" OR "_s));
    }
    // Used twice when there is a complement: inside, to choose which rows the LIMIT keeps, and
    // outside, because a join does not promise to keep the order of its input. It has to agree
    // with the WHERE above, or pages would repeat or skip rows.
    const auto ordenacao = [this](const QString &alias) {
        QStringList chaves;
        for (const Chave &c : ordem) {
            const QString sentido = c.descendente ? u" DESC"_s : QString();
            // Each engine puts empty values at its own end: here they come first.
            if (c.nula)
                chaves << u"CASE WHEN %1%2 IS NULL THEN 0 ELSE 1 END"_s.arg(alias, c.coluna) + sentido;
            chaves << alias + c.coluna + sentido;
        }
        return u" ORDER BY "_s + chaves.join(u", "_s);
    };
    sql += ordenacao(u"q."_s) + u" LIMIT "_s + QString::number(quantidade);
    if (!complemento)
        return {sql, v};
    // The page is read once (MATERIALIZED: both engines would otherwise be
    // free to run it again for the join), then completed row by row.
    QStringList colunas;
    // The alias gives each column its plain name again, which is how ChaveDe finds the keys.
    // `colunas` therefore has to include the keys of `ordem` for the next page to know where to
    // start.
    for (const QString &c : complemento->colunas)
        colunas << (complemento->calculadas.contains(c, Qt::CaseInsensitive) ? u"c."_s : u"p."_s) + c + u" AS "_s + c;
    // The LEFT JOIN keeps a page row that the complement has nothing for, with its calculated
    // columns null. The number of rows matters, since receberPagina takes a short page for the
    // last one.
    QStringList juncao;
    for (const QString &k : complemento->chaves)
        juncao << u"c.%1 = p.%1"_s.arg(k);
    v << complemento->valores;
    return {u"WITH vx_pagina AS MATERIALIZED ("_s + sql + u") SELECT "_s + colunas.join(u", "_s)
                + u" FROM vx_pagina p LEFT JOIN ("_s + complemento->selecao + u") c ON "_s + juncao.join(u" AND "_s)
                + ordenacao(u"p."_s),
            v};
}

QVariantList ConsultaPaginada::ChaveDe(const QStringList &colunas, const QVariantList &linha) const
{
    // `colunas` must be in upper case, as LerLinhas delivers it. A key column that is not there
    // gives an invalid QVariant, which counts as null, and no error.
    QVariantList r;
    for (const Chave &c : ordem)
        r << linha.value(colunas.indexOf(c.coluna.toUpper()));
    return r;
}

LeitorPaginado::LeitorPaginado(TVendrixDbConnectionInfo conexao) : m_conexao(std::move(conexao)) {}

// Defined here, where Session is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
LeitorPaginado::~LeitorPaginado() = default;

Session &LeitorPaginado::sessao()
{
    if (!m_sessao) {
        m_sessao = std::make_unique<Session>(m_conexao);
        m_sessao->open();
    }
    return *m_sessao;
}

namespace {

// A row's keys as one text, for the rows kept by their keys.
QString TextoDaChave(const QVariantList &chave)
{
    // A null and an empty text must not give the same key: null becomes the mark 0x1e, a value
    // gets "=" before it. Each part ends in 0x1f, so ("a", "b") and ("ab") stay apart too. The key
    // (null, 5) becomes 0x1e 0x1f "=5" 0x1f.
    QString t;
    for (const QVariant &v : chave)
        t += (v.isNull() ? QStringLiteral("\x1e") : u"="_s + v.toString()) + QChar(0x1f);
    return t;
}

// Judges the type alone, so a decimal held as text is not numeric here. ComOResultado asks it
// about the declared type of the column and CompararValores about each value.
bool TipoNumerico(const QMetaType &tipo)
{
    switch (tipo.id()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

bool TipoInteiro(const QMetaType &tipo)
{
    return TipoNumerico(tipo) && tipo.id() != QMetaType::Float && tipo.id() != QMetaType::Double;
}

// Two values of one column as the engines order them: an empty value
// before every other, numbers by their value and before any text, texts
// by their characters (what SQLite and a C collation compare).
int CompararValores(const QVariant &a, const QVariant &b, bool numerica)
{
    // With only `a` null this is 0 - 1 = -1, with only `b` null it is 1, and with both null 0, so
    // two empty values tie and the next key decides.
    if (a.isNull() || b.isNull())
        return int(b.isNull()) - int(a.isNull());
    // Text in a numeric column is a number written out. Compared as text, "10" would come before
    // "9".
    const auto numero = [numerica](const QVariant &v) {
        return TipoNumerico(v.metaType()) || (numerica && v.typeId() == QMetaType::QString);
    };
    const bool na = numero(a), nb = numero(b);
    if (na && nb) {
        // Whole numbers are compared as 64-bit integers because a double is exact only up to 2^53:
        // 9007199254740992 and 9007199254740993 would come out equal.
        if (TipoInteiro(a.metaType()) && TipoInteiro(b.metaType())) {
            const qlonglong x = a.toLongLong(), y = b.toLongLong();
            return x < y ? -1 : x > y ? 1 : 0;
        }
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    if (na != nb)
        return na ? -1 : 1;
    // Other types, such as dates, go by Qt's own comparison. When it finds no order between the
    // two, the comparison by text below decides.
    if (a.typeId() != QMetaType::QString || b.typeId() != QMetaType::QString) {
        const QPartialOrdering o = QVariant::compare(a, b);
        if (o == QPartialOrdering::Less)
            return -1;
        if (o == QPartialOrdering::Greater)
            return 1;
        if (o == QPartialOrdering::Equivalent)
            return 0;
    }
    const int c = QString::compare(a.toString(), b.toString(), Qt::CaseSensitive);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// Builds the index from key to position that LerPagina uses to find where a page starts. It
// depends on both the order of the rows and the keys of `c`, so it is made anew whenever either
// changes. The result is const from here on, so copies of the consultation can share it between
// threads.
std::shared_ptr<const ConsultaPaginada::Resultado> Guardado(ConsultaPaginada::Resultado r, const ConsultaPaginada &c)
{
    r.porChave.clear();
    r.porChave.reserve(r.linhas.size());
    for (qsizetype i = 0; i < r.linhas.size(); ++i)
        r.porChave.insert(TextoDaChave(c.ChaveDe(r.colunas, r.linhas[i])), i);
    return std::make_shared<const ConsultaPaginada::Resultado>(std::move(r));
}

} // namespace

// Nothing is sorted here: the rows of `tudo` must already be in the order of `consulta.ordem`, or
// the pages cut from them will not be.
ConsultaPaginada ComOResultado(ConsultaPaginada consulta, PaginaDaConsulta tudo)
{
    ConsultaPaginada::Resultado r;
    r.colunas = std::move(tudo.colunas);
    r.linhas = std::move(tudo.linhas);
    // The types may be missing, as in a page cut from kept rows. The size is tested first so that
    // `tipos` is not read past its end, and the columns then count as not numeric.
    for (qsizetype i = 0; i < r.colunas.size(); ++i)
        r.numericas << (tudo.tipos.size() == r.colunas.size() && TipoNumerico(tudo.tipos[i]));
    consulta.resultado = Guardado(std::move(r), consulta);
    return consulta;
}

ConsultaPaginada NaOrdem(const ConsultaPaginada &lida, QList<ConsultaPaginada::Chave> ordem)
{
    ConsultaPaginada p = lida;
    p.ordem = std::move(ordem);
    // With no kept rows there is nothing to sort; the new order goes into the SQL of the next
    // page.
    if (!lida.resultado)
        return p;
    // A copy, since the kept result is const and other copies of the consultation may still be
    // showing it in the old order.
    ConsultaPaginada::Resultado r = *lida.resultado;
    struct Criterio
    {
        qsizetype coluna;
        bool descendente, numerica;
    };
    std::vector<Criterio> criterios;
    for (const ConsultaPaginada::Chave &k : p.ordem) {
        // A key that is not among the columns gets -1; its value is then null in both rows, so it
        // ties and has no effect on the order.
        const qsizetype n = r.colunas.indexOf(k.coluna.toUpper());
        criterios.push_back({n, k.descendente, n >= 0 && r.numericas.value(n)});
    }
    // Positions are sorted instead of the rows themselves. For one column holding 3, null, 1 the
    // positions come out as 1, 2, 0 ascending and 0, 2, 1 descending.
    std::vector<qsizetype> indices(size_t(r.linhas.size()));
    for (size_t i = 0; i < indices.size(); ++i)
        indices[i] = qsizetype(i);
    std::stable_sort(indices.begin(), indices.end(), [&](qsizetype x, qsizetype y) {
        for (const Criterio &c : criterios) {
            const int v = CompararValores(r.linhas[x].value(c.coluna), r.linhas[y].value(c.coluna), c.numerica);
            if (v != 0)
                return c.descendente ? v > 0 : v < 0;
        }
        return false;
    });
    QList<QVariantList> linhas;
    linhas.reserve(r.linhas.size());
    for (const qsizetype i : indices)
        linhas << r.linhas[i];
    r.linhas = std::move(linhas);
    p.resultado = Guardado(std::move(r), p);
    return p;
}

PaginaDaConsulta LerPagina(Session &sessao, const ConsultaPaginada &consulta, const QVariantList &depois, int quantidade)
{
    if (consulta.resultado) {
        // Cut from the rows the consultation read; a key not among them
        // has nothing after it.
        const ConsultaPaginada::Resultado &r = *consulta.resultado;
        // `tipos` stays empty on this path. When the key is not found the page has its columns and
        // no rows, which the model reads as the end of the list.
        PaginaDaConsulta p;
        p.colunas = r.colunas;
        qsizetype de = 0;
        if (!depois.isEmpty()) {
            const auto lugar = r.porChave.constFind(TextoDaChave(depois));
            if (lugar == r.porChave.cend())
                return p;
            // The page starts just after the row found: with the last key at position 49, it
            // starts at 50. `mid` stops at the end of the list, so the last page may be shorter,
            // or empty.
            de = *lugar + 1;
        }
        p.linhas = r.linhas.mid(de, quantidade);
        return p;
    }
    // Before the statement is run, and on the same session, because what it prepares may exist on
    // that connection alone.
    if (consulta.preparar)
        consulta.preparar(sessao);
    const auto [sql, valores] = consulta.Pagina(depois, quantidade);
    return LerLinhas(sessao, sql, valores, consulta.ajustes);
}

PaginaDaConsulta LerLinhas(Session &sessao, const QString &sql, const QVariantList &valores, const AjustesDaConsulta &ajustes)
{
    // Declared before the query, so it is destroyed after it and covers the fetching of the rows
    // as well as the execution.
    const AjustesEmVigor emVigor(sessao, ajustes);
    QSqlQuery q = sessao.exec(sql, valores);
    PaginaDaConsulta p;
    // Taken from the query and not from a row, so an empty result still has its column names. They
    // go to upper case because the engines differ in the case they return, and every lookup here
    // uses upper case.
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i) {
        p.colunas << r.fieldName(i).toUpper();
        p.tipos << r.field(i).metaType();
    }
    while (q.next()) {
        QVariantList l;
        l.reserve(r.count());
        for (int i = 0; i < r.count(); ++i)
            l << q.value(i);
        p.linhas << l;
    }
    return p;
}

namespace {

// Totals added up over ranges of their key: each range's single row, kept
// in ten-thousandths (a sum, read as the amount it is, rounded to four
// decimals as every amount read is) or units (a count), and their sums.
class TotaisDasFaixas
{
public:
    using Coluna = ConsultaPaginada::TotaisPorFaixa::Coluna;

    // Keeps only a reference, so `porFaixa` has to outlive this object.
    explicit TotaisDasFaixas(const ConsultaPaginada::TotaisPorFaixa &porFaixa) : m_porFaixa(porFaixa) {}

    // The statements of `quantas` ranges of the keys there are; none when
    // they are too few to cut (the one statement then reads them). The
    // first and the last range stay open: a product registered since the
    // extremes were read still falls in one.
    QList<FatiaDaLeitura> faixas(Session &sessao, int quantas)
    {
        // Limits 100 and 200 give three ranges: up to 99, 100 to 199, and 200 onwards. Each limit
        // opens one range and its predecessor closes the one before, so a key on the boundary is
        // counted once.
        QList<FatiaDaLeitura> fatias;
        QSqlQuery q = sessao.exec(m_porFaixa.extremos);
        if (!q.next() || q.value(0).isNull())
            return fatias;
        const qint64 primeira = q.value(0).toLongLong(), ultima = q.value(1).toLongLong();
        q.finish();
        const QList<qint64> limites = LeituraEmFatias::Limites(primeira, ultima, quantas);
        if (limites.isEmpty())
            return fatias;
        for (qsizetype n = 0; n <= limites.size(); ++n)
            fatias << m_porFaixa.faixa(n > 0 ? limites[n - 1] : std::numeric_limits<qint64>::min(),
                                       n < limites.size() ? limites[n] - 1 : std::numeric_limits<qint64>::max());
        // Sized here, before any range is read, so that guardar never resizes the vectors while
        // other threads use them. A range that returns no row stays at zero.
        m_porFatia.assign(size_t(fatias.size()), std::vector<qint64>(size_t(m_porFaixa.colunas.size()), 0));
        return fatias;
    }
    // Range `n`'s row; each range's by its own thread alone.
    void guardar(int n, const QSqlQuery &linha)
    {
        // The columns are matched by position, so the range statement has to return them in the
        // order of `colunas`.
        std::vector<qint64> &parciais = m_porFatia[size_t(n)];
        for (qsizetype i = 0; i < m_porFaixa.colunas.size(); ++i)
            parciais[size_t(i)] = m_porFaixa.colunas[i] == Coluna::Contagem
                                      ? linha.value(int(i)).toLongLong()
                                      : Currency::fromVariant(linha.value(int(i))).raw();
    }
    QVariantList somas() const
    {
        QVariantList t;
        for (qsizetype i = 0; i < m_porFaixa.colunas.size(); ++i) {
            // Added as whole numbers, so the total does not depend on how the keys were cut, as a
            // sum of doubles could. For example 0.1 and 0.2 are 1000 and 2000, and give exactly
            // 3000.
            qint64 soma = 0;
            for (const std::vector<qint64> &f : m_porFatia)
                soma += f[size_t(i)];
            if (m_porFaixa.colunas[i] == Coluna::Contagem)
                t << soma;
            else
                t << Currency::fromRaw(soma).toVariant();
        }
        return t;
    }

private:
    const ConsultaPaginada::TotaisPorFaixa &m_porFaixa;
    std::vector<std::vector<qint64>> m_porFatia;
};

// On SQLite, the ranges read at once in slices (LeituraEmFatias).
std::optional<QVariantList> TotaisEmFatias(Session &sessao, const ConsultaPaginada::TotaisPorFaixa &porFaixa,
                                           int quantas)
{
    // An empty answer is no failure: it sends LerTotais back to its single statement, when there
    // is one slice or the keys cannot be cut.
    LeituraEmFatias leitor(sessao, quantas);
    if (leitor.fatias() <= 1)
        return std::nullopt;
    TotaisDasFaixas totais(porFaixa);
    const QList<FatiaDaLeitura> fatias = totais.faixas(sessao, leitor.fatias());
    if (fatias.isEmpty())
        return std::nullopt;
    leitor.executar(fatias, [&totais](int n, const QSqlQuery &linha) { totais.guardar(n, linha); });
    return totais.somas();
}

// On PostgreSQL, the ranges worked out side by side, each on a connection
// of its own (LeiturasAoMesmoTempo), the server's workers shared out.
std::optional<QVariantList> TotaisAoMesmoTempo(Session &sessao, const ConsultaPaginada &consulta)
{
    const ConsultaPaginada::TotaisPorFaixa &porFaixa = *consulta.porFaixa;
    LeiturasAoMesmoTempo leituras(sessao);
    if (!leituras.simultaneas() || porFaixa.noPostgreSQL <= 1)
        return std::nullopt;
    TotaisDasFaixas totais(porFaixa);
    const QList<FatiaDaLeitura> fatias = totais.faixas(sessao, porFaixa.noPostgreSQL);
    if (fatias.isEmpty())
        return std::nullopt;
    // Divides the workers the consultation asks for among the ranges, a 1 for each of them, so
    // that the ranges do not each ask for the full number.
    const QList<int> trabalhadores =
        leituras.trabalhadores(QList<int>(fatias.size(), 1), std::max(1, consulta.ajustes.trabalhadores));
    const auto leitura = [&](int n) -> LeiturasAoMesmoTempo::Leitura {
        // `n` is copied because this function outlives the call that made it, and each reading
        // needs its own number. The rest is held by reference and must stay alive until executar
        // returns.
        return [&, n](Session &s) {
            AjustesDaConsulta ajustes = consulta.ajustes;
            ajustes.trabalhadores = trabalhadores[n];
            const AjustesEmVigor emVigor(s, ajustes);
            QSqlQuery q = s.exec(fatias[n].sql, fatias[n].valores);
            if (q.next())
                totais.guardar(n, q);
        };
    };
    QList<LeiturasAoMesmoTempo::Leitura> aoLado;
    // Starts at 1 because range 0 is handed to executar apart, as its first argument.
    for (int n = 1; n < fatias.size(); ++n)
        aoLado << leitura(n);
    leituras.executar(leitura(0), aoLado);
    return totais.somas();
}

} // namespace

// Tries the ranges when the consultation has them and otherwise, or when they answer nothing,
// reads `totais` in one statement. Both ways must give the same columns in the same order.
// `fatias` has effect on SQLite only.
QVariantList LerTotais(Session &sessao, const ConsultaPaginada &consulta, int fatias)
{
    if (consulta.porFaixa) {
        const std::optional<QVariantList> t = sessao.dialect().isSQLite()
                                                  ? TotaisEmFatias(sessao, *consulta.porFaixa, fatias)
                                                  : TotaisAoMesmoTempo(sessao, consulta);
        if (t)
            return *t;
    }
    const AjustesEmVigor emVigor(sessao, consulta.ajustes);
    QSqlQuery q = sessao.exec(consulta.totais, consulta.valoresDosTotais);
    QVariantList t;
    if (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            t << q.value(i);
    return t;
}

void LeitorPaginado::Pagina(quint64 geracao, const ConsultaPaginada &consulta, const QVariantList &depois,
                            int quantidade)
{
    // Runs on the worker thread, called from its event loop, which an exception must not cross.
    // The session is obtained inside the try, so a vx::Error on connecting also reaches the model
    // as Falha, under the same generation.
    try {
        const PaginaDaConsulta p = LerPagina(sessao(), consulta, depois, quantidade);
        emit PaginaPronta(geracao, p.colunas, p.linhas);
    } catch (const Error &e) {
        emit Falha(geracao, e.message());
    }
}

void LeitorPaginado::Totais(quint64 geracao, const ConsultaPaginada &consulta)
{
    try {
        emit TotaisProntos(geracao, LerTotais(sessao(), consulta));
    } catch (const Error &e) {
        emit Falha(geracao, e.message());
    }
}

// A page has at least one row: with a size of 0, an empty page would not be shorter than the size
// and the end would never be recognised.
ModeloPaginado::ModeloPaginado(TVendrixDbConnectionInfo conexao, QList<ColunaDaGrade> colunas, int tamanhoDaPagina,
                               QObject *dono)
    : QAbstractTableModel(dono), m_colunas(std::move(colunas)), m_tamanho(std::max(1, tamanhoDaPagina))
{
    qRegisterMetaType<QList<QVariantList>>();
    // Created without a parent, because Qt does not move an object that has one to another thread.
    m_leitor = new LeitorPaginado(std::move(conexao));
    m_leitor->moveToThread(&m_thread);
    // Deletes the reader as its thread finishes, so its connection is closed on the thread that
    // opened it.
    connect(&m_thread, &QThread::finished, m_leitor, &QObject::deleteLater);
    // The reader lives on the other thread, so these connections are queued and the handlers run
    // on the model's thread. That is why the model's fields need no lock.
    connect(m_leitor, &LeitorPaginado::PaginaPronta, this, &ModeloPaginado::receberPagina);
    connect(m_leitor, &LeitorPaginado::TotaisProntos, this, &ModeloPaginado::receberTotais);
    connect(m_leitor, &LeitorPaginado::Falha, this, &ModeloPaginado::receberFalha);
    m_thread.setObjectName(u"ModeloPaginado"_s);
    m_thread.start();
}

ModeloPaginado::~ModeloPaginado()
{
    // Restores the cursor and drops the waiting function without running it. The thread must have
    // ended before `m_thread` is destroyed, so a reading under way is waited for and closing may
    // take as long as it does.
    terminarEspera(false);
    m_thread.quit();
    m_thread.wait();
}

void ModeloPaginado::DefinirCalculada(const QString &campo, Calculada calculo)
{
    // The name is kept in upper case, as valor looks it up. A calculated column takes precedence
    // over a result column of the same name.
    m_calculadas.insert(campo.toUpper(), std::move(calculo));
}

void ModeloPaginado::Limpar()
{
    terminarEspera(false);
    // From here on, answers to earlier requests no longer match and are ignored. This is what
    // allows `m_pedindo` to be cleared below while the old reading may still be running.
    ++m_geracao;
    beginResetModel();
    m_linhas.clear();
    m_totais.clear();
    m_totaisLidos = false;
    // An empty model counts as finished, so a view that asks for more on the reset gets no page of
    // the old consultation.
    m_fim = true;
    m_pedindo = false;
    m_primeiraLida = false;
    m_lendoTudo = false;
    endResetModel();
}

void ModeloPaginado::Carregar(const ConsultaPaginada &consulta)
{
    Limpar();
    m_consulta = consulta;
    // Has to come after Limpar, which sets it, and before pedirPagina, which does nothing while it
    // is true.
    m_fim = false;
    pedirPagina();
}

void ModeloPaginado::LerTudo()
{
    // If a page is already on its way, pedirPagina does nothing and receberPagina carries on from
    // there. If only the totals are missing, receberTotais ends the reading.
    m_lendoTudo = true;
    if (!verificarTudo())
        pedirPagina();
}

bool ModeloPaginado::verificarTudo()
{
    // A print needs the totals as much as the rows.
    const bool totaisProntos = m_consulta.totais.isEmpty() || m_totaisLidos;
    if (!m_lendoTudo || !m_fim || m_pedindo || !totaisProntos)
        return false;
    // Cleared before the signal, so that a handler may start another reading and the end is told
    // once for each.
    m_lendoTudo = false;
    emit TudoLido();
    terminarEspera(true);
    return true;
}

void ModeloPaginado::LerTudo(std::function<void()> depois)
{
    // A second call replaces a function still waiting, which is then not run. The flag keeps the
    // cursor from being set twice, since Qt stacks override cursors and each needs its own
    // restore.
    m_depoisDeTudo = std::move(depois);
    if (!m_cursorOcupado) {
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
        m_cursorOcupado = true;
    }
    LerTudo();
}

void ModeloPaginado::terminarEspera(bool executar)
{
    // A new consultation or a failure drops what waited for the old list.
    std::function<void()> depois = std::move(m_depoisDeTudo);
    // The member is emptied before the function runs, so `depois` may itself call LerTudo or
    // Carregar without its new state being wiped. The cursor is also back to normal by then, for
    // any dialog it opens.
    m_depoisDeTudo = {};
    if (m_cursorOcupado) {
        QGuiApplication::restoreOverrideCursor();
        m_cursorOcupado = false;
    }
    if (executar && depois)
        depois();
}

void ModeloPaginado::pedirPagina()
{
    if (m_pedindo || m_fim)
        return;
    m_pedindo = true;
    // The next page starts after the last row held, found by its keys and not by a count, so rows
    // inserted or removed before it in the database do not shift the page.
    const QVariantList depois = m_linhas.isEmpty() ? QVariantList() : m_consulta.ChaveDe(m_nomes, m_linhas.last());
    const quint64 geracao = m_geracao;
    // Local copies, because the lambda runs on the other thread: capturing the members would
    // capture `this`, and the worker would read them while the interface changes them.
    const ConsultaPaginada consulta = m_consulta;
    const int quantidade = m_tamanho;
    LeitorPaginado *leitor = m_leitor;
    QMetaObject::invokeMethod(m_leitor, [=] { leitor->Pagina(geracao, consulta, depois, quantidade); },
                              Qt::QueuedConnection);
}

void ModeloPaginado::receberPagina(quint64 geracao, const QStringList &colunas, const QList<QVariantList> &linhas)
{
    if (geracao != m_geracao)
        return;
    // The state is settled before the rows are inserted, since the view may react to the insertion
    // by asking for more at once.
    m_pedindo = false;
    m_nomes = colunas;
    // Only a short page tells the end. With pages of 100, a list of 200 rows needs a third
    // request, which comes back empty.
    m_fim = linhas.size() < m_tamanho;
    if (!linhas.isEmpty()) {
        // Qt wants the first and last new positions, both included: 40 rows after 100 are 100 to
        // 139. An empty page has no such range and is skipped.
        beginInsertRows({}, int(m_linhas.size()), int(m_linhas.size() + linhas.size() - 1));
        m_linhas += linhas;
        endInsertRows();
    }
    const bool primeira = !m_primeiraLida;
    m_primeiraLida = true;
    // Asked for once per consultation and after the first page, so the rows do not wait for the
    // totals. Both use the same thread, so a page requested later waits for the totals to finish.
    if (primeira && !m_consulta.totais.isEmpty()) {
        const ConsultaPaginada consulta = m_consulta;
        LeitorPaginado *leitor = m_leitor;
        QMetaObject::invokeMethod(m_leitor, [=] { leitor->Totais(geracao, consulta); }, Qt::QueuedConnection);
    }
    emit PaginaLida();
    if (m_lendoTudo && !verificarTudo())
        pedirPagina();
}

void ModeloPaginado::receberTotais(quint64 geracao, const QVariantList &totais)
{
    if (geracao != m_geracao)
        return;
    m_totais = totais;
    m_totaisLidos = true;
    emit TotaisLidos(totais);
    // The totals may come in after the last page, and then this is the call that ends LerTudo.
    verificarTudo();
}

void ModeloPaginado::receberFalha(quint64 geracao, const QString &mensagem)
{
    if (geracao != m_geracao)
        return;
    // A failure of the totals comes here too and likewise stops further pages; the rows already
    // read stay in the grid. The state is settled before Falhou, so its handler may call Carregar.
    m_pedindo = false;
    m_fim = true;
    m_lendoTudo = false;
    terminarEspera(false);
    emit Falhou(mensagem);
}

QVariant ModeloPaginado::valor(int linha, const QString &campo) const
{
    if (linha < 0 || linha >= m_linhas.size())
        return {};
    const QString nome = campo.toUpper();
    // The calculation may read other fields through this same method, but not its own, which would
    // call itself without end. A name that is in neither place gives an invalid value.
    const auto calc = m_calculadas.constFind(nome);
    if (calc != m_calculadas.constEnd())
        return (*calc)(*this, linha);
    return m_linhas[linha].value(m_nomes.indexOf(nome));
}

QString ModeloPaginado::Formatar(const QVariant &v, FormatoDaColuna formato)
{
    // A null shows as an empty cell, not as zero.
    if (v.isNull() || !v.isValid())
        return {};
    switch (formato) {
    case FormatoDaColuna::Texto:
        return TextoDaCelula(v);
    case FormatoDaColuna::Inteiro:
        return v.toString();
    case FormatoDaColuna::Codigo5:
        // The width is a minimum: 42 shows as 00042, while 123456 keeps its six digits.
        return u"%1"_s.arg(v.toLongLong(), 5, 10, QChar(u'0'));
    case FormatoDaColuna::Codigo6:
        return u"%1"_s.arg(v.toLongLong(), 6, 10, QChar(u'0'));
    case FormatoDaColuna::Quantidade:
        return NumeroExibido(ValorDaCelula(v), 2);
    case FormatoDaColuna::Quantidade4:
        return NumeroExibido(ValorDaCelula(v), 4, 2);
    case FormatoDaColuna::Dinheiro:
        return DinheiroExibido(ValorDaCelula(v));
    case FormatoDaColuna::Data:
        return DiaCurto(sql::lerMomento(v));
    case FormatoDaColuna::DataLonga:
        return DiaLongo(sql::lerMomento(v));
    case FormatoDaColuna::DataHora:
        return sql::lerMomento(v).toString(u"dd/MM/yyyy HH:mm"_s);
    case FormatoDaColuna::Hora:
        return sql::lerMomento(v).toString(u"HH:mm"_s);
    }
    return v.toString();
}

QString ModeloPaginado::texto(int linha, int coluna) const
{
    if (coluna < 0 || coluna >= m_colunas.size())
        return {};
    return Formatar(valor(linha, m_colunas.at(coluna).campo), m_colunas.at(coluna).formato);
}

int ModeloPaginado::LinhaPelaInicial(const QString &campo, QChar letra) const
{
    // Looks only through the rows read so far and requests no page, so -1 does not mean the letter
    // is absent from the whole list.
    for (int i = 0; i < m_linhas.size(); ++i)
        if (valor(i, campo).toString().trimmed().startsWith(letra, Qt::CaseInsensitive))
            return i;
    return -1;
}

int ModeloPaginado::rowCount(const QModelIndex &pai) const
{
    // A table has no rows under its cells, so a valid parent gets 0.
    return pai.isValid() ? 0 : int(m_linhas.size());
}

int ModeloPaginado::columnCount(const QModelIndex &pai) const
{
    return pai.isValid() ? 0 : int(m_colunas.size());
}

void ModeloPaginado::DefinirEdicao(const QStringList &campos, Gravacao gravar)
{
    m_editaveis.clear();
    for (const QString &c : campos)
        m_editaveis << c.toUpper();
    m_gravar = std::move(gravar);
}

Qt::ItemFlags ModeloPaginado::flags(const QModelIndex &indice) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(indice);
    if (indice.isValid() && indice.column() < m_colunas.size() && m_gravar
        && m_editaveis.contains(m_colunas.at(indice.column()).campo.toUpper()))
        f |= Qt::ItemIsEditable;
    return f;
}

void ModeloPaginado::AlterarNaLinha(int linha, const QVariantMap &campos)
{
    if (linha < 0 || linha >= m_linhas.size())
        return;
    // Fields that are not in the result are ignored. Changing a key of the last row also changes
    // where the next page starts, since pedirPagina reads the key from here.
    for (auto i = campos.cbegin(); i != campos.cend(); ++i) {
        const int c = int(m_nomes.indexOf(i.key().toUpper()));
        if (c >= 0 && c < m_linhas[linha].size())
            m_linhas[linha][c] = i.value();
    }
    // The whole row is announced, because calculated columns may depend on the fields that
    // changed.
    emit dataChanged(index(linha, 0), index(linha, columnCount() - 1));
}

bool ModeloPaginado::setData(const QModelIndex &indice, const QVariant &valor, int papel)
{
    // flags already requires `m_gravar` to be set and the column to be among the editable ones, so
    // both can be used below without another test.
    if (papel != Qt::EditRole || !(flags(indice) & Qt::ItemIsEditable) || indice.row() >= m_linhas.size())
        return false;
    // The row is copied because `indice` may no longer hold good after `m_gravar`, which can
    // reload the model.
    const int linha = indice.row();
    const std::optional<QVariantMap> novos = m_gravar(linha, m_colunas.at(indice.column()).campo, valor.toString());
    // A `gravar` that consulted again leaves other rows here.
    if (!novos || linha >= m_linhas.size())
        return false;
    for (auto i = novos->cbegin(); i != novos->cend(); ++i) {
        const int c = int(m_nomes.indexOf(i.key().toUpper()));
        if (c >= 0 && c < m_linhas[linha].size())
            m_linhas[linha][c] = i.value();
    }
    emit dataChanged(index(linha, 0), index(linha, columnCount() - 1));
    return true;
}

QVariant ModeloPaginado::data(const QModelIndex &indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= m_linhas.size() || indice.column() >= m_colunas.size())
        return {};
    // The screen's own function is asked first for every role; an invalid answer means it has
    // nothing to say, and the usual value follows.
    if (m_papel) {
        const QVariant v = m_papel(*this, indice.row(), indice.column(), papel);
        if (v.isValid())
            return v;
    }
    if (papel == Qt::DisplayRole)
        return texto(indice.row(), indice.column());
    // The value itself, as a spreadsheet export reads it: numbers stay numbers.
    if (papel == Qt::EditRole)
        return valor(indice.row(), m_colunas.at(indice.column()).campo);
    if (papel == Qt::TextAlignmentRole) {
        switch (m_colunas.at(indice.column()).formato) {
        case FormatoDaColuna::Quantidade:
        case FormatoDaColuna::Quantidade4:
        case FormatoDaColuna::Dinheiro:
            return int(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return {};
        }
    }
    return {};
}

QVariant ModeloPaginado::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < m_colunas.size())
        return m_colunas.at(secao).titulo;
    // An alignment of zero means none was given, and the header falls back to its own.
    if (orientacao == Qt::Horizontal && papel == Qt::TextAlignmentRole && secao >= 0 && secao < m_colunas.size()
        && m_colunas.at(secao).alinhamentoDoTitulo)
        return QVariant::fromValue(m_colunas.at(secao).alinhamentoDoTitulo | Qt::AlignVCenter);
    return QAbstractTableModel::headerData(secao, orientacao, papel);
}

bool ModeloPaginado::canFetchMore(const QModelIndex &pai) const
{
    // False while a page is on its way, so scrolling does not repeat the request; pedirPagina
    // makes the same test for its other callers.
    return !pai.isValid() && !m_fim && !m_pedindo;
}

void ModeloPaginado::fetchMore(const QModelIndex &pai)
{
    if (!pai.isValid())
        pedirPagina();
}

} // namespace vx
