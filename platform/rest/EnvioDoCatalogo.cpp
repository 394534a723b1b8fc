/*
 * Reads one catalogue table and posts its rows in chunks as JSON bodies. The Passos table says,
 * for each value of TabelaDoCatalogo, what to read, where to post and under which member;
 * EnviarTabelaEmLotes builds one query from it, and LinhasParaJson and corpoDoPasso turn the
 * cursor into bodies. Watermarks are only named here: advancing them is left to the caller.
 */
#include "platform/rest/EnvioDoCatalogo.h"

#include "core/db/Session.h"
#include "core/net/OrderedJson.h"
#include "platform/rest/LinhasParaJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::platform {

namespace {

struct Passo
{
    const char *tabela;   // schema name
    const char *membro;   // member of the body
    const char *ordem;
    const char *caminho;
    const char *marco;    // watermark column of T_EMP
    const char *condicao; // extra condition of the rows
};

// Indexed by the numeric value of TabelaDoCatalogo, so the entries must stay in the order of the
// enumeration.
const Passo Passos[TabelasDoCatalogo] = {
    {"T_ITENS", "T_ITENS", "CDEMP, CDITEM", "api/v1/onboarding/produtos-lote", "ZEVOULTSYNCITENS", "ATIVOSN = 'S'"},
    {"T_SALDOIT", "T_SALDOIT", "CDEMP, CDITEM, EMPITEM", "api/v1/onboarding/produtos-dependentes",
     "ZEVOULTSYNCSALDO", nullptr},
    {"T_FORMULAS", "T_FORMULAS", "CDEMP, CDITEM, EMPITEM, MATPRIMA, EMPITEMMP",
     "api/v1/onboarding/produtos-dependentes", "ZEVOULTSYNCFORMULA", nullptr},
    {"T_ITPROMO", "T_ITPROMO", "EMPITEM, CDITEM, AUTOCOD", "api/v1/onboarding/produtos-dependentes",
     "ZEVOULTSYNCPROMO", nullptr},
    {"T_ItensCombo", "T_ITENSCOMBO", "ID", "api/v1/onboarding/produtos-dependentes", "ZEVOULTSYNCCOMBO", nullptr},
};

// The spelling must match the members in Passos exactly: corpoDoPasso compares case-sensitively,
// and a mismatch would send the rows' place as an empty array.
const char *const Dependentes[] = {"T_SALDOIT", "T_FORMULAS", "T_ITPROMO", "T_ITENSCOMBO"};

// The dependants' body keeps its four members in their fixed order, and
// each row its columns in the table's order.
QByteArray corpoDoPasso(const Passo &p, const QList<QByteArray> &linhas)
{
    const QByteArray json = OrderedJson::array(linhas);
    OrderedJson corpo;
    // Products travel alone in their body; a dependant travels with the other three members
    // present as empty arrays.
    if (qstrcmp(p.membro, "T_ITENS") == 0)
        return corpo.addRaw(u"T_ITENS"_s, json).toJson();
    for (const char *m : Dependentes)
        corpo.addRaw(QString::fromLatin1(m), qstrcmp(m, p.membro) == 0 ? json : QByteArray("[]"));
    return corpo.toJson();
}

} // namespace

QString MarcoDaTabela(TabelaDoCatalogo tabela)
{
    return QString::fromLatin1(Passos[int(tabela)].marco);
}

ResultadoDoEnvio EnviarTabelaEmLotes(Session &session, TabelaDoCatalogo tabela,
                                     std::optional<std::pair<QDateTime, QDateTime>> janela, int lote,
                                     const Postar &postar)
{
    const Passo &p = Passos[int(tabela)];
    const QList<ColunaParaEnvio> colunas = ColunasParaEnvio(QString::fromLatin1(p.tabela));
    const Dialect &d = session.dialect();
    QStringList condicoes;
    QVariantList valores;
    if (p.condicao)
        condicoes << QString::fromLatin1(p.condicao);
    if (janela) {
        // The start is excluded and the end included, so windows that meet at 10:00 send a row
        // changed at 10:00 once, in the earlier one. A row with neither date fails both
        // comparisons and goes only in a sending without a window.
        const QString tempo = ExpressaoDeData(u"COALESCE(UPDATEDAT, CREATEDAT)"_s, d);
        condicoes << tempo + u" > ?"_s << tempo + u" <= ?"_s;
        valores << ParametroDeData(janela->first, d) << ParametroDeData(janela->second, d);
    }
    QString sql = u"SELECT %1 FROM %2"_s.arg(ListaDeColunas(colunas), QString::fromLatin1(p.tabela));
    if (!condicoes.isEmpty())
        sql += u" WHERE "_s + condicoes.join(u" AND "_s);
    sql += u" ORDER BY "_s + QString::fromLatin1(p.ordem);
    QSqlQuery q = session.exec(sql, valores);
    ResultadoDoEnvio r;
    for (;;) {
        // The same cursor continues where the last chunk ended: 250 rows with a lote of 100 make
        // requests of 100, 100 and 50. With 200 rows the third read is empty and posts nothing. A
        // lote of zero or less puts all the rows in one request.
        const QList<QByteArray> linhas = LinhasParaJson(q, colunas, lote);
        if (linhas.isEmpty())
            break;
        // An exception from postar leaves the function at once: later chunks are not sent and the
        // caller gets no counts for those already accepted.
        postar(QString::fromLatin1(p.caminho), corpoDoPasso(p, linhas));
        r.registros += int(linhas.size());
        ++r.lotes;
        if (linhas.size() < lote)
            break;
    }
    q.finish();
    return r;
}

} // namespace vx::platform
