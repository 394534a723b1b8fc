#include "platform/rest/LotesDeIntegracao.h"

#include "core/db/Session.h"
#include "core/net/OrderedJson.h"
#include "core/util/Error.h"
#include "platform/rest/LinhasParaJson.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace vx::platform {

namespace {

LotesDeIntegracao::Linhas linhas(QSqlQuery &q)
{
    LotesDeIntegracao::Linhas r;
    while (q.next()) {
        QVariantMap m;
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            m.insert(rec.fieldName(i).toLower(), q.value(i));
        r << m;
    }
    return r;
}

void exigirPeriodo(const FiltroDosLotes &f)
{
    if (!f.inicio.isValid())
        throw Error(u"Informe a data inicial."_s);
    if (!f.fim.isValid())
        throw Error(u"Informe a data final."_s);
}

QVariant inicioDe(const QDate &d, const Dialect &dialect)
{
    return ParametroDeData(d.startOfDay(), dialect);
}

QVariant fimDe(const QDate &d, const Dialect &dialect)
{
    return ParametroDeData(QDateTime(d, QTime(23, 59, 59)), dialect);
}

const QString ColunasDoProduto = u"i.CDEMP, i.CDITEM, i.DEITEM, i.UNDVEN, i.PRECO, i.PRECOMIN, i.PRECOATAC, i.VALCMP, "
                                 "i.MRCITEM, i.BARCODEIT, i.ATIVOSN, i.UPDATEDAT, i.CREATEDAT"_s;

QString texto(const QVariantMap &m, const char *campo)
{
    return m.value(QLatin1String(campo)).toString().trimmed();
}

double numero(const QVariantMap &m, const char *campo)
{
    return m.value(QLatin1String(campo)).toDouble();
}

QString dataJson(const QVariantMap &m, const QDateTime &agora)
{
    const QDateTime d = LerDataHora(m.value(u"updatedat"_s));
    return FormatarDataHoraJson(d.isValid() && d.date() > QDate(1899, 12, 30) ? d : agora);
}

} // namespace

LotesDeIntegracao::Linhas LotesDeIntegracao::ConsultarEstoque(Session &s, const FiltroDosLotes &f)
{
    const Dialect &d = s.dialect();
    QStringList junta, onde;
    QVariantList valores;
    const QString data = ExpressaoDeData(u"sa.DTALTSLD"_s, d);
    if (f.inicio.isValid()) {
        junta << data + u" >= ?"_s;
        valores << inicioDe(f.inicio, d);
    }
    if (f.fim.isValid()) {
        junta << data + u" <= ?"_s;
        valores << fimDe(f.fim, d);
    }
    if (f.empresa) {
        onde << u"i.CDEMP = ?"_s;
        valores << *f.empresa;
    }
    if (f.item) {
        onde << u"i.CDITEM = ?"_s;
        valores << *f.item;
    }
    QString sql = u"SELECT %1, SUM(sa.SALDO) AS Saldo FROM T_ITENS i LEFT JOIN T_SALDOIT sa ON sa.CDITEM = i.CDITEM "
                  "AND sa.CDEMP = i.CDEMP"_s.arg(ColunasDoProduto);
    for (const QString &c : junta)
        sql += u" AND "_s + c;
    if (!onde.isEmpty())
        sql += u" WHERE "_s + onde.join(u" AND "_s);
    sql += u" GROUP BY "_s + ColunasDoProduto;
    // A date condition keeps only the products with a balance changed in the period.
    if (!junta.isEmpty())
        sql += u" HAVING COUNT(sa.CDSALDOIT) > 0"_s;
    sql += u" ORDER BY i.DEITEM"_s;
    QSqlQuery q = s.exec(sql, valores);
    return linhas(q);
}

LotesDeIntegracao::Linhas LotesDeIntegracao::ConsultarPrecos(Session &s, const FiltroDosLotes &f)
{
    exigirPeriodo(f);
    const Dialect &d = s.dialect();
    QVariantList valores{inicioDe(f.inicio, d), fimDe(f.fim, d)};
    QString onde;
    if (f.empresa) {
        onde += u" AND i.CDEMP = ?"_s;
        valores << *f.empresa;
    }
    if (f.item) {
        onde += u" AND i.CDITEM = ?"_s;
        valores << *f.item;
    }
    const QString data = ExpressaoDeData(u"a.DATALT"_s, d);
    // The balance is summed apart, so a product with several price changes
    // counts each balance row once.
    const QString sql =
        u"SELECT %1, MAX(a.DATALT) AS DataAlteracaoPreco, (SELECT SUM(sa.SALDO) FROM T_SALDOIT sa WHERE "
        "sa.CDITEM = i.CDITEM AND sa.CDEMP = i.CDEMP) AS Saldo FROM T_ALTPRCIT a JOIN T_ITENS i ON i.CDITEM = "
        "a.CDITEM AND i.CDEMP = a.EMPITEM WHERE %2 >= ? AND %2 <= ? AND a.OLDPRC <> a.NEWPRC%3 GROUP BY %1 "
        "ORDER BY i.DEITEM"_s.arg(ColunasDoProduto, data, onde);
    QSqlQuery q = s.exec(sql, valores);
    return linhas(q);
}

LotesDeIntegracao::Linhas LotesDeIntegracao::ConsultarClientes(Session &s, const FiltroDosLotes &f)
{
    exigirPeriodo(f);
    const Dialect &d = s.dialect();
    const QString alteracao = u"COALESCE(DATAULTALT, UPDATEDAT, DATACADCLI, CREATEDAT)"_s;
    const QString a = ExpressaoDeData(alteracao, d), c = ExpressaoDeData(u"DATACADCLI"_s, d),
                  u = ExpressaoDeData(u"UPDATEDAT"_s, d);
    const QVariant ini = inicioDe(f.inicio, d), fim = fimDe(f.fim, d);
    QVariantList valores{ini, ini, ini, fim, fim, fim};
    QString sql = u"SELECT CDEMP, CDCLI, DECLI, FANTCLI, CNPJ_CPFCLI, DDDCLI, FONECLI, CELCLI, NUMCLI, EMAILCLI, "
                  "TIPOCLI, ATIVOCLI, ENDCLI, COMPCLI, BAICLI, CEPCLI, CIDCLI, ESTCLI, %1 AS DataAlteracao, "
                  "DATACADCLI, UPDATEDAT, CREATEDAT FROM T_CLI WHERE (%2 >= ? OR %3 >= ? OR %4 >= ?) AND "
                  "(%2 <= ? OR %3 <= ? OR %4 <= ?)"_s.arg(alteracao, a, c, u);
    if (f.empresa) {
        sql += u" AND CDEMP = ?"_s;
        valores << *f.empresa;
    }
    sql += u" ORDER BY DECLI"_s;
    QSqlQuery q = s.exec(sql, valores);
    return linhas(q);
}

// The payloads keep their members in the order the backend documents.
QByteArray LotesDeIntegracao::MontarJsonProdutos(const Linhas &linhas, bool comSaldos, const QDateTime &agora)
{
    QList<QByteArray> itens, saldos;
    for (const QVariantMap &m : linhas) {
        const qint64 item = m.value(u"cditem"_s).toInt();
        const qint64 empresa = m.value(u"cdemp"_s).toInt();
        itens << OrderedJson()
                     .add(u"cditem"_s, item)
                     .add(u"cdemp"_s, empresa)
                     .add(u"deitem"_s, texto(m, "deitem"))
                     .add(u"undven"_s, texto(m, "undven"))
                     .add(u"preco"_s, QJsonValue(numero(m, "preco")))
                     .add(u"precomin"_s, QJsonValue(numero(m, "precomin")))
                     .add(u"precoatac"_s, QJsonValue(numero(m, "precoatac")))
                     .add(u"valcmp"_s, QJsonValue(numero(m, "valcmp")))
                     .add(u"mrcitem"_s, texto(m, "mrcitem"))
                     .add(u"barcodeit"_s, texto(m, "barcodeit"))
                     .add(u"ativosn"_s, texto(m, "ativosn"))
                     .add(u"updatedat"_s, dataJson(m, agora))
                     .toJson();
        if (comSaldos)
            saldos << OrderedJson()
                          .add(u"cditem"_s, item)
                          .add(u"cdemp"_s, empresa)
                          .add(u"saldo"_s, QJsonValue(numero(m, "saldo")))
                          .add(u"updatedat"_s, dataJson(m, agora))
                          .toJson();
    }
    OrderedJson o;
    o.addRaw(u"items"_s, OrderedJson::array(itens));
    if (comSaldos)
        o.addRaw(u"saldos"_s, OrderedJson::array(saldos));
    return o.toJson();
}

QByteArray LotesDeIntegracao::MontarJsonClientes(const Linhas &linhas, const QString &origemExterna)
{
    QList<QByteArray> itens;
    for (const QVariantMap &m : linhas) {
        const qint64 cliente = m.value(u"cdcli"_s).toInt();
        OrderedJson o;
        o.add(u"decli"_s, texto(m, "decli"))
            .add(u"fantcli"_s, texto(m, "fantcli"))
            .add(u"dddcli"_s, texto(m, "dddcli"))
            .add(u"fonecli"_s, texto(m, "fonecli"))
            .add(u"celcli"_s, texto(m, "celcli"))
            .add(u"emailcli"_s, texto(m, "emailcli"))
            .add(u"cnpjCpfcli"_s, texto(m, "cnpj_cpfcli"))
            .add(u"tipocli"_s, texto(m, "tipocli"))
            .add(u"ativocli"_s, texto(m, "ativocli"))
            .add(u"externalId"_s, QString::number(cliente))
            .add(u"externalCdcli"_s, cliente);
        bool endereco = false;
        for (const char *c : {"cepcli", "endcli", "baicli", "cidcli", "estcli", "compcli"})
            endereco = endereco || !texto(m, c).isEmpty();
        if (endereco)
            o.addRaw(u"enderecos"_s, OrderedJson::array({OrderedJson()
                                                             .add(u"cep"_s, texto(m, "cepcli"))
                                                             .add(u"logradouro"_s, texto(m, "endcli"))
                                                             .add(u"numero"_s, texto(m, "numcli"))
                                                             .add(u"bairro"_s, texto(m, "baicli"))
                                                             .add(u"cidade"_s, texto(m, "cidcli"))
                                                             .add(u"uf"_s, texto(m, "estcli"))
                                                             .add(u"complemento"_s, texto(m, "compcli"))
                                                             .add(u"tipoEndereco"_s, u"COM"_s)
                                                             .toJson()}));
        itens << o.toJson();
    }
    OrderedJson corpo;
    corpo.add(u"defaultExternalSource"_s, origemExterna).addRaw(u"items"_s, OrderedJson::array(itens));
    return corpo.toJson();
}

QString LotesDeIntegracao::MostrarResultadoEnvio(const QString &titulo, const HttpResponse &resposta)
{
    QString t = u"%1 enviado com sucesso. Status HTTP: %2"_s.arg(titulo).arg(resposta.status);
    const QJsonDocument doc = QJsonDocument::fromJson(resposta.body);
    if (doc.isObject()) {
        const QJsonObject o = doc.object();
        auto v = [&o](const char *n) {
            const QJsonValue x = o.value(QLatin1String(n));
            return x.isUndefined() ? u"0"_s : x.isDouble() ? QString::number(x.toDouble(), 'g', 15) : x.toVariant().toString();
        };
        t += u"\n\nTotal: %1\nInseridos: %2\nAtualizados: %3\nIgnorados: %4\nErros: %5"_s.arg(
            v("total"), v("inserted"), v("updated"), v("skipped"), v("errors"));
    } else if (!resposta.body.trimmed().isEmpty()) {
        t += u"\n\n"_s + QString::fromUtf8(resposta.body);
    }
    return t;
}

} // namespace vx::platform
