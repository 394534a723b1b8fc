#include "sales/reports/EnvioDasPendentes.h"

#include "core/db/DailyLog.h"
#include "core/db/Session.h"
#include "core/util/Error.h"
#include "sales/reports/ReparoDosItens.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::sales::relatorios::notas {

QList<ResultadoDaPendente> EnviarPendentes(Session &s, const QList<NotaEmitida> &notas, const AcoesDoEnvio &acoes)
{
    QList<ResultadoDaPendente> out;
    QList<const NotaEmitida *> pendentes;
    for (const NotaEmitida &n : notas) {
        if (n.Cancelada() || n.Enviada())
            out.append({n.autocod, n.numnf, false, n.Cancelada() ? u"cancelada"_s : u"já enviada"_s});
        else
            pendentes << &n;
    }
    // A list of several is a batch, even when all but one of them are left
    // out: the batch's rules and its classification go by what is listed.
    const bool lote = notas.size() > 1;
    for (const NotaEmitida *n : pendentes) {
        ResultadoDaPendente r{n->autocod, n->numnf, false, {}};
        try {
            // The repair is kept when the classification or the send fails
            // afterwards: it is right whatever comes next, and the next try
            // starts from it. Each step writes its rows in its own transaction.
            RepararItensDaNota(s, n->autocod, n->cdemp, lote);
            if (lote && acoes.classificar && acoes.aplicar) {
                const bool semInternet = acoes.temInternet && !acoes.temInternet();
                acoes.aplicar(n->autocod, semInternet ? u"ERRO_VALIDACAO: Sem conexão com a internet."_s
                                                      : acoes.classificar(n->autocod));
            }
            r.enviada = acoes.enviar(n->autocod, r.motivo);
            if (!r.enviada) {
                const Error recusa(r.motivo);
                GravaLogDiarioSeguro(u"btnEnviarClick"_s, u"Erro ao enviar nota"_s, &recusa);
            }
        } catch (const std::exception &e) {
            GravaLogDiarioSeguro(u"btnEnviarClick"_s, u"Erro ao enviar nota"_s, &e);
            r.enviada = false;
            r.motivo = QString::fromUtf8(e.what());
            if (const auto *erro = dynamic_cast<const Error *>(&e))
                r.motivo = erro->message();
        }
        out << r;
    }
    return out;
}

namespace {

// One item's answer read strictly: each member the invoice needs, of its
// own type, or the error that stops the invoice.
class LeituraDoResultado
{
public:
    explicit LeituraDoResultado(int posicao) : m_posicao(posicao) {}

    QJsonObject objeto(const QJsonObject &o, const QString &nome) const
    {
        return exigir(o, nome, o.value(nome).isObject(), u"um objeto"_s).toObject();
    }
    QString texto(const QJsonObject &o, const QString &nome) const
    {
        return exigir(o, nome, o.value(nome).isString(), u"um texto"_s).toString();
    }
    // Rates and values come as JSON numbers; a number written as text is
    // taken too, as the counter takes it from the same service.
    QJsonArray lista(const QJsonObject &o, const QString &nome) const
    {
        return exigir(o, nome, o.value(nome).isArray(), u"uma lista"_s).toArray();
    }
    QString numero(const QJsonObject &o, const QString &nome) const
    {
        const QJsonValue v = o.value(nome);
        bool ok = v.isDouble();
        QString t = ok ? QString::number(v.toDouble(), 'f', 6) : QString();
        if (v.isString()) {
            t = v.toString().trimmed();
            t.toDouble(&ok);
        }
        exigir(o, nome, ok, u"um número"_s);
        return t;
    }

private:
    QJsonValue exigir(const QJsonObject &o, const QString &nome, bool certo, const QString &tipo) const
    {
        if (!o.contains(nome))
            throw Error(u"A classificação do item %1 não traz \"%2\"."_s.arg(m_posicao).arg(nome));
        if (!certo)
            throw Error(u"A classificação do item %1 traz \"%2\" que não é %3."_s.arg(m_posicao).arg(nome, tipo));
        return o.value(nome);
    }
    int m_posicao;
};

} // namespace

void AplicarClassificacaoIBSCBS(Session &s, int autocod, int cdemp, const QString &resposta, int ano,
                                const QDateTime &agora)
{
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(resposta.toUtf8(), &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isObject() || !doc.object().value(u"itens"_s).isArray())
        return;
    const QJsonArray entradas = doc.object().value(u"itens"_s).toArray();

    struct Linha
    {
        qint64 seq;
        int cditem;
    };
    QList<Linha> linhas;
    QSqlQuery q = s.exec(u"SELECT seq, cditem FROM t_itnfs WHERE codnf = ? AND cdemp = ? ORDER BY seq"_s, {autocod, cdemp});
    while (q.next())
        linhas << Linha{q.value(0).toLongLong(), q.value(1).toInt()};
    q.finish();

    Transaction tx(s);
    for (qsizetype k = 0; k < linhas.size() && k < entradas.size(); ++k) {
        const Linha &linha = linhas.at(k);
        const QJsonObject e = entradas.at(k).toObject();
        if (!e.value(u"resultado"_s).isObject())
            continue;
        const int posicao = int(k + 1);
        // The service echoes the product it answers for: an answer out of
        // order would put one product's class on another.
        if (e.contains(u"cditem"_s) && e.value(u"cditem"_s).toVariant().toString().trimmed() != QString::number(linha.cditem))
            throw Error(u"A classificação do item %1 responde pelo produto %2, e não pelo %3."_s.arg(posicao).arg(
                e.value(u"cditem"_s).toVariant().toString(), QString::number(linha.cditem)));
        const LeituraDoResultado ler(posicao);
        const QJsonObject r = e.value(u"resultado"_s).toObject();
        const QString classe = ler.texto(r, u"cclass_trib"_s);
        const QString cst = ler.texto(r, u"cst_ibs_cbs"_s);
        const QString aliqIbs = ler.numero(ler.objeto(r, u"ibs"_s), u"aliquota"_s);
        const QString aliqCbs = ler.numero(ler.objeto(r, u"cbs"_s), u"aliquota"_s);
        // The values come only with the group as it goes into the document.
        if (r.value(u"xml"_s).isObject()) {
            const QJsonObject grupo =
                ler.objeto(ler.objeto(ler.objeto(ler.objeto(r, u"xml"_s), u"imposto"_s), u"ibscbs"_s), u"gIBSCBS"_s);
            const QString vIbs = ler.numero(grupo, u"vIBS"_s);
            const QString vCbs = ler.numero(ler.objeto(grupo, u"gCBS"_s), u"vCBS"_s);
            s.command(u"UPDATE t_itnfs SET vIBS = ?, vCBS = ? WHERE seq = ?"_s, {vIbs, vCbs, linha.seq});
        }
        s.command(u"UPDATE t_itnfs SET cclass_trib = ?, cst_ibs_cbs = ?, aliq_ibs = ?, aliq_cbs = ?, ano_emissao = ? "
                  "WHERE seq = ?"_s,
                  {classe, cst, aliqIbs, aliqCbs, ano, linha.seq});

        QSqlQuery p = s.exec(u"SELECT COUNT(*) FROM t_itens WHERE cditem = ?"_s, {linha.cditem});
        const bool temProduto = p.next() && p.value(0).toInt() > 0;
        p.finish();
        if (!temProduto)
            continue;
        // The grounds are read only for a product on file, and as strictly
        // as the rest: a malformed list is a malformed answer.
        for (const QJsonValue &f : ler.lista(r, u"fundamentos_gerais"_s)) {
            if (!f.isObject())
                throw Error(u"A classificação do item %1 traz em \"fundamentos_gerais\" um valor que não é um objeto."_s.arg(
                    posicao));
            const QJsonObject o = f.toObject();
            if (ler.texto(o, u"regra"_s) != u"CATEGORIA NCM"_s)
                continue;
            const QString motivo = ler.texto(o, u"motivo"_s);
            const qsizetype igual = motivo.indexOf(u'=');
            s.command(u"UPDATE t_itens SET categoria_ncm = ? WHERE cditem = ?"_s,
                      {igual < 0 ? motivo : motivo.mid(igual + 1), linha.cditem});
            break;
        }
        // The product's column holds the six characters of a class code.
        s.command(u"UPDATE t_itens SET cclasstrib = ?, cst_ibs_cbs_padrao = ?, fiscal_validado = 'S', "
                  "fiscal_validado_em = ?, fiscal_origem = 'API CCLASFIS' WHERE cditem = ?"_s,
                  {classe.left(6), cst, agora, linha.cditem});
    }
    tx.commit();
}

QString ResumoDoEnvio(const QList<ResultadoDaPendente> &resultados)
{
    QStringList enviadas, falhas;
    for (const ResultadoDaPendente &r : resultados) {
        if (r.enviada)
            enviadas << QString::number(r.numnf);
        else
            falhas << u"%1: %2"_s.arg(r.numnf).arg(r.motivo);
    }
    QStringList l;
    l << u"Enviadas: "_s + (enviadas.isEmpty() ? u"nenhuma"_s : enviadas.join(u", "_s));
    if (!falhas.isEmpty())
        l << u"Não enviadas:"_s << falhas;
    return l.join(u'\n');
}

} // namespace vx::sales::relatorios::notas
