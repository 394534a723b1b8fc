#include "fiscal/nfse/emissao/EnvioDaNotaDeServico.h"

#include "core/db/Session.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/TLog.h"
#include "fiscal/nfse/core/ComponenteNFSeX.h"
#include "fiscal/nfse/emissao/RegrasDeEnvioNFSe.h"

#include "core/util/Files.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::nfse {

namespace {

void preencher(QString &campo, const QString &valor) { campo = PrimeiroPreenchido({campo, valor}); }

template<typename R>
void errosDe(const R &resposta, RespostaDaNotaDeServico &r)
{
    for (const auto &e : resposta.Erros)
        r.erros << (e.Codigo.isEmpty() ? e.Descricao : e.Codigo + u" - "_s + e.Descricao);
    for (const auto &a : resposta.Alertas)
        r.alertas << (a.Codigo.isEmpty() ? a.Descricao : a.Codigo + u" - "_s + a.Descricao);
}

QJsonObject json(const RespostaDaNotaDeServico &r)
{
    return {{u"numero"_s, r.numero},
            {u"id"_s, r.id},
            {u"protocolo"_s, r.protocolo},
            {u"recibo"_s, r.recibo},
            {u"xml"_s, r.xml},
            {u"codigoVerificacao"_s, r.codigoVerificacao}};
}

bool numeroNomeiaArquivo(const QString &numero)
{
    if (numero.trimmed().isEmpty())
        return false;
    try {
        (void)vx::ArquivoNaPasta(u"."_s, numero, u"-nfse.xml"_s);
        return true;
    } catch (const vx::Error &) {
        return false;
    }
}

} // namespace

EnvioDaNotaDeServico::EnvioDaNotaDeServico(Session &session, TVIVoNFSeX &nfse, QString pastaDasNotas,
                                           const Clock &relogio)
    : m_session(session), m_nfse(nfse), m_pasta(std::move(pastaDasNotas)), m_relogio(relogio)
{
}

QString EnvioDaNotaDeServico::ArquivoPendente(int cdemp, int numnf) const
{
    return ResolverCaminhoArquivo(m_pasta, u"pendentes/%1-%2-nfse.json"_s.arg(cdemp).arg(numnf));
}

RespostaDaNotaDeServico EnvioDaNotaDeServico::respostaDoEnvio() const
{
    RespostaDaNotaDeServico r;
    const TNFSeEmiteResponse &e = m_nfse.WebService().Emite;
    errosDe(e, r);
    preencher(r.numero, e.NumeroNota);
    preencher(r.id, e.idNota);
    preencher(r.protocolo, e.Protocolo);
    preencher(r.recibo, e.NumeroLote);
    preencher(r.codigoVerificacao, e.CodigoVerificacao.trimmed());
    if (!e.Resumos.isEmpty()) {
        preencher(r.numero, e.Resumos.first().NumeroNota);
        preencher(r.id, e.Resumos.first().idNota);
        preencher(r.protocolo, e.Resumos.first().Protocolo);
        preencher(r.codigoVerificacao, e.Resumos.first().CodigoVerificacao.trimmed());
    }
    // The document's own number counts only once the city confirmed it: the
    // number we gave the RPS is not the city's.
    if (m_nfse.NotasFiscais().Count() > 0 && m_nfse.NotasFiscais().Items(0).Confirmada) {
        preencher(r.numero, m_nfse.NotasFiscais().Items(0).NFSe().Numero);
        preencher(r.codigoVerificacao, m_nfse.NotasFiscais().Items(0).NFSe().CodigoVerificacao.trimmed());
    }
    preencher(r.id, r.numero);
    return r;
}

RespostaDaNotaDeServico EnvioDaNotaDeServico::respostaDaConsulta() const
{
    RespostaDaNotaDeServico r;
    const TNFSeConsultaNFSeporRpsResponse &c = m_nfse.WebService().ConsultaNFSeporRps;
    errosDe(c, r);
    preencher(r.numero, c.NumeroNota);
    preencher(r.id, c.idNota);
    preencher(r.protocolo, c.Protocolo);
    preencher(r.codigoVerificacao, c.CodigoVerificacao.trimmed());
    if (!c.Resumos.isEmpty())
        preencher(r.codigoVerificacao, c.Resumos.first().CodigoVerificacao.trimmed());
    // The note the city returned, read into the component.
    if (m_nfse.NotasFiscais().Count() > 0)
        preencher(r.codigoVerificacao, m_nfse.NotasFiscais().Items(0).NFSe().CodigoVerificacao.trimmed());
    preencher(r.id, r.numero);
    return r;
}

QString EnvioDaNotaDeServico::salvarXml(const QString &nome, const QString &xml) const
{
    const QString caminho = ResolverCaminhoArquivo(m_pasta, nome);
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(xml.toUtf8()) < 0 || !f.commit())
        throw Error(u"Não foi possível gravar o XML da nota em %1: %2"_s.arg(caminho, f.errorString()));
    return caminho;
}

// What the reply leaves blank keeps what the row held (a protocol of an
// earlier send stays when the answer brings none), and the row takes the
// whole in one write; "S" only for an issued invoice.
void EnvioDaNotaDeServico::escrever(int autocod, int numnf, RespostaDaNotaDeServico &r, bool emitida)
{
    Transaction tx(m_session);
    {
        QSqlQuery q = m_session.exec(
            u"SELECT IDNOTA, NRPROTOCOL, NRRECIBO, XML, CODVERIF FROM T_NFSV WHERE AUTOCOD = ?"_s, {autocod});
        if (!q.next())
            throw Error(u"A nota fiscal de serviços %1 não foi encontrada para gravar a resposta da prefeitura."_s.arg(numnf));
        preencher(r.id, q.value(0).toString());
        preencher(r.protocolo, q.value(1).toString());
        preencher(r.recibo, q.value(2).toString());
        preencher(r.xml, q.value(3).toString());
        preencher(r.codigoVerificacao, q.value(4).toString());
    }
    const QString sql = emitida ? u"UPDATE T_NFSV SET IDNOTA = ?, NRPROTOCOL = ?, NRRECIBO = ?, XML = ?, CODVERIF = ?, "
                                  "ENV = 'S' WHERE AUTOCOD = ?"_s
                                : u"UPDATE T_NFSV SET IDNOTA = ?, NRPROTOCOL = ?, NRRECIBO = ?, XML = ?, CODVERIF = ? "
                                  "WHERE AUTOCOD = ?"_s;
    if (m_session.command(sql, {r.id, r.protocolo, r.recibo, r.xml, r.codigoVerificacao, autocod}) != 1)
        throw Error(u"A nota fiscal de serviços %1 não foi encontrada para gravar a resposta da prefeitura."_s.arg(numnf));
    tx.commit();
}

bool EnvioDaNotaDeServico::gravar(int autocod, int cdemp, int numnf, RespostaDaNotaDeServico &r)
{
    // The answer first goes to its pending file, so a failed row write keeps it.
    const QString pendente = ArquivoPendente(cdemp, numnf);
    QDir().mkpath(QFileInfo(pendente).absolutePath());
    {
        QSaveFile f(pendente);
        if (!f.open(QIODevice::WriteOnly) || f.write(QJsonDocument(json(r)).toJson()) < 0 || !f.commit())
            throw Error(u"Não foi possível guardar a resposta da prefeitura em %1: %2"_s.arg(pendente, f.errorString()));
    }
    try {
        escrever(autocod, numnf, r, true);
    } catch (const std::exception &e) {
        TLog::Logar(u"NFSe"_s, u"Resposta da nota %1 guardada em %2: %3"_s.arg(numnf).arg(pendente, QString::fromUtf8(e.what())),
                    true, 0);
        return false;
    }
    QFile::remove(pendente);
    return true;
}

bool EnvioDaNotaDeServico::AplicarRespostaPendente(int cdemp, int numnf)
{
    QFile f(ArquivoPendente(cdemp, numnf));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QJsonObject o = QJsonDocument::fromJson(f.read(64 * 1024)).object();
    f.close();
    RespostaDaNotaDeServico r;
    r.numero = o.value(u"numero"_s).toString();
    r.id = o.value(u"id"_s).toString();
    r.protocolo = o.value(u"protocolo"_s).toString();
    r.recibo = o.value(u"recibo"_s).toString();
    r.xml = o.value(u"xml"_s).toString();
    r.codigoVerificacao = o.value(u"codigoVerificacao"_s).toString();
    if (!r.emitida())
        return false;
    const QVariant autocod = m_session.scalar(
        u"SELECT MIN(AUTOCOD) FROM T_NFSV WHERE CDEMP = ? AND NUMNF = ? AND COALESCE(ST, '') <> 'C'"_s, {cdemp, numnf});
    if (autocod.isNull())
        return false;
    return gravar(autocod.toInt(), cdemp, numnf, r);
}

EnvioDaNotaDeServico::Preparado EnvioDaNotaDeServico::Preparar(int cdemp, int numnf)
{
    Preparado p;
    p.cdemp = cdemp;
    p.numnf = numnf;
    {
        QSqlQuery q = m_session.exec(u"SELECT AUTOCOD, ENV, ENVIOTENTADO FROM T_NFSV WHERE CDEMP = ? AND NUMNF = ? "
                                     "AND COALESCE(ST, '') <> 'C' ORDER BY AUTOCOD"_s,
                                     {cdemp, numnf});
        if (!q.next())
            throw Error(u"A nota fiscal de serviços %1 não foi encontrada."_s.arg(numnf));
        p.autocod = q.value(0).toInt();
        if (q.value(1).toString().trimmed() == u"S")
            throw Error(u"A nota fiscal de serviços %1 já foi enviada à prefeitura."_s.arg(numnf));
        p.tentada = !q.value(2).isNull();
    }
    if (AplicarRespostaPendente(cdemp, numnf)) {
        p.resolvida = true;
        return p;
    }
    // Recorded before anything leaves: the next attempt asks the city first.
    m_session.command(u"UPDATE T_NFSV SET ENVIOTENTADO = ? WHERE AUTOCOD = ?"_s, {m_relogio.now(), p.autocod});
    return p;
}

// The city's number names the note's file of the folder; a number that
// would name a path instead is refused, and the note, already issued, is
// kept under its invoice number so that nothing of the answer is lost.
QString EnvioDaNotaDeServico::nomeDoXml(const QString &numeroDaCidade, int numnf) const
{
    const QString pasta = m_pasta.isEmpty() ? u"."_s : m_pasta;
    try {
        return QFileInfo(vx::ArquivoNaPasta(pasta, numeroDaCidade, u"-nfse.xml"_s)).fileName();
    } catch (const vx::Error &) {
        return u"nota-%1-nfse.xml"_s.arg(numnf);
    }
}

EnvioDaNotaDeServico::Transmitido EnvioDaNotaDeServico::Transmitir(const Preparado &p, const TNFSe &documento)
{
    Transmitido t;
    if (p.resolvida) {
        t.resultado.gravada = true;
        return t;
    }
    if (p.tentada) {
        // The earlier send may have reached the city with its answer lost.
        m_nfse.ConsultarNFSeporRps(documento.IdentificacaoRps.Numero, documento.IdentificacaoRps.Serie, u"1"_s);
        t.resultado.resposta = respostaDaConsulta();
        t.resultado.consultadaPorRps = true;
        if (t.resultado.resposta.emitida()) {
            t.xml = m_nfse.WebService().ConsultaNFSeporRps.ArquivoRetorno;
            t.nomeDoArquivo = nomeDoXml(t.resultado.resposta.numero, p.numnf);
            return t;
        }
    }
    m_nfse.NotasFiscais().Clear();
    m_nfse.NotasFiscais().New().NFSe() = documento;
    m_nfse.Emitir(QString::number(p.numnf), TmodoEnvio::meUnitario, false);
    t.resultado = ResultadoDoEnvio();
    t.resultado.resposta = respostaDoEnvio();
    if (t.resultado.resposta.emitida()) {
        TNotaFiscal &nota = m_nfse.NotasFiscais().Items(0);
        // A city that answers with the note's key alone (number and
        // verification code, no note) leaves them on our document, so the
        // DANFSe printed from it is the city's note, not the RPS.
        const TNFSeEmiteResponse &e = m_nfse.WebService().Emite;
        QString codigo = e.CodigoVerificacao.trimmed();
        if (codigo.isEmpty() && !e.Resumos.isEmpty())
            codigo = e.Resumos.first().CodigoVerificacao.trimmed();
        TNFSe &n = nota.NFSe();
        // A number that cannot name the note's file (the provider refused to
        // save under it) is not taken as the note's: its DANFSe and files
        // would be named by the reply.
        if (!nota.Confirmada && numeroNomeiaArquivo(t.resultado.resposta.numero))
            n.Numero = t.resultado.resposta.numero;
        if (n.CodigoVerificacao.trimmed().isEmpty())
            n.CodigoVerificacao = codigo;
        preencher(t.resultado.resposta.codigoVerificacao, n.CodigoVerificacao.trimmed());
        t.xml = nota.XmlNfse();
        t.nomeDoArquivo = nomeDoXml(m_nfse.GetNumID(nota.NFSe()), p.numnf);
    }
    return t;
}

ResultadoDoEnvio EnvioDaNotaDeServico::Guardar(const Preparado &p, Transmitido t)
{
    ResultadoDoEnvio &res = t.resultado;
    if (p.resolvida)
        return res;
    if (!res.resposta.emitida()) {
        // A city still working on the batch answers with its protocol alone:
        // the invoice stays not sent, with what the city gave to ask by.
        escrever(p.autocod, p.numnf, res.resposta, false);
        return res;
    }
    if (!t.xml.isEmpty())
        res.resposta.xml = salvarXml(t.nomeDoArquivo, t.xml);
    res.gravada = gravar(p.autocod, p.cdemp, p.numnf, res.resposta);
    res.pendente = !res.gravada;
    return res;
}

ResultadoDoEnvio EnvioDaNotaDeServico::Enviar(int cdemp, int numnf, const TNFSe &documento)
{
    const Preparado p = Preparar(cdemp, numnf);
    return Guardar(p, Transmitir(p, documento));
}

} // namespace vx::nfse
