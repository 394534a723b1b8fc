/*
 * Lets a company, as recipient, manifest on the NF-e issued to it. Consultar brings new documents
 * in through TCursorDistribuicaoDFe; Recebidas joins the stored notes with their events, and
 * Pendentes keeps those without a manifest. Manifestar sends the chosen manifest note by note and
 * records accepted ones in T_MANIFDEST, which Recebidas reads back, so a note leaves the pending
 * list at once. SalvarXml checks a downloaded document and files it by CNPJ and key.
 */
#include "fiscal/nfe/component/ManifestoDoDestinatario.h"

#include "core/db/Session.h"
#include "core/util/Error.h"
#include "core/util/TextFold.h"
#include "core/util/VendrixHome.h"
#include "fiscal/dfe/distribution/RetDistDFeInt.h"
#include "fiscal/dfe/events/EventoNFe.h"
#include "fiscal/nfe/component/VIVoNFe.h"
#include "fiscal/nfe/model/NFe.h"
#include "fiscal/nfe/NotasFiscais.h"
#include "fiscal/nfe/component/WebServices.h"

#include <QDir>
#include <QHash>
#include <QSaveFile>
#include <QSqlQuery>

#include <algorithm>

namespace vx::nfe {

using namespace Qt::StringLiterals;
using T = TVIVoTipoEvento;

namespace {

// Ties one choice of the clerk to its description, its event code as stored in TPEVENTO, and the
// event type the component sends.
struct Manifesto
{
    TipoDeManifesto tipo;
    const char16_t *texto;
    const char16_t *codigo;
    T evento;
};
// The row order is the order TextosDosManifestos returns, and the first row is what manifesto()
// falls back to. Each text must keep a fragment that EhEventoDeManifesto looks for, or a note
// manifested with it would still count as pending.
constexpr Manifesto kManifestos[] = {
    {TipoDeManifesto::Ciencia, u"Ciencia da operacao", u"210210", T::teManifDestCiencia},
    {TipoDeManifesto::Confirmacao, u"Confirmacao da operacao", u"210200", T::teManifDestConfirmacao},
    {TipoDeManifesto::Desconhecimento, u"Desconhecimento da operacao", u"210220", T::teManifDestDesconhecimento},
    {TipoDeManifesto::NaoRealizada, u"Operacao nao realizada", u"210240", T::teManifDestOperNaoRealizada},
};

const Manifesto &manifesto(TipoDeManifesto tipo)
{
    for (const Manifesto &m : kManifestos)
        if (m.tipo == tipo)
            return m;
    return kManifestos[0];
}

// Exactly 44 characters, all digits: a key with spaces or separators fails, so callers trim or
// strip it first.
bool ehChave(const QString &chave)
{
    return chave.size() == 44 && vx::TextFold::digitsOnly(chave) == chave;
}

// The manifest an event of the distribution is, by its code, else by its
// description; empty for any other event.
QString textoDoEvento(const QString &tpEvento, const QString &xEvento)
{
    // With a known code the event's own description is kept if it is recognisable, else the
    // table's text replaces it. Either way the result satisfies EhEventoDeManifesto, which
    // Pendentes tests later.
    for (const Manifesto &m : kManifestos)
        if (tpEvento.trimmed() == QStringView(m.codigo))
            return EhEventoDeManifesto(xEvento) ? xEvento.trimmed() : QString::fromUtf16(m.texto);
    return EhEventoDeManifesto(xEvento) ? xEvento.trimmed() : QString();
}

QVariant dataOuNulo(const QDateTime &d)
{
    return d.isValid() ? QVariant(d.toLocalTime()) : QVariant(QMetaType::fromType<QDateTime>());
}

// Fails with a message for the clerk when the company is not found or its CNPJ has no digits;
// otherwise returns the digits without punctuation.
QString cnpjDaEmpresa(vx::Session &db, int cdemp)
{
    const QVariant v = db.scalar(u"SELECT CNPJEMP FROM T_EMP WHERE CDEMP = ?"_s, {cdemp});
    if (!v.isValid())
        throw vx::Error(u"Empresa atual não está carregada."_s);
    const QString cnpj = vx::TextFold::digitsOnly(v.toString());
    if (cnpj.isEmpty())
        throw vx::Error(u"A empresa atual está sem CNPJ configurado."_s);
    return cnpj;
}

} // namespace

QString TextoDoManifesto(TipoDeManifesto tipo) { return QString::fromUtf16(manifesto(tipo).texto); }

QStringList TextosDosManifestos()
{
    QStringList out;
    for (const Manifesto &m : kManifestos)
        out << QString::fromUtf16(m.texto);
    return out;
}

QString CodigoDoManifesto(TipoDeManifesto tipo) { return QString::fromUtf16(manifesto(tipo).codigo); }

bool EhEventoDeManifesto(const QString &texto)
{
    // Accents and case are folded first, so "Ciência da Operação" matches CIENCIA. Fragments are
    // searched instead of whole texts because descriptions vary in wording.
    const QString t = vx::TextFold::foldAccents(texto.trimmed()).toUpper();
    return t.contains(u"CIENCIA"_s) || t.contains(u"CONFIRMA"_s) || t.contains(u"DESCONHEC"_s) ||
           t.contains(u"NAO REALIZADA"_s);
}

// Returns the text to send, trimmed before it is measured: 14 characters raise, 15 to 255 pass,
// 256 raise. NaoRealizada demands a text, Desconhecimento accepts none at all, and the other two
// drop whatever was typed.
QString JustificativaDoManifesto(TipoDeManifesto tipo, const QString &texto)
{
    const QString t = texto.trimmed();
    switch (tipo) {
    case TipoDeManifesto::NaoRealizada:
        if (t.size() < 15)
            throw vx::Error(u"Informe uma justificativa com pelo menos 15 caracteres."_s);
        break;
    case TipoDeManifesto::Desconhecimento:
        if (!t.isEmpty() && t.size() < 15)
            throw vx::Error(u"Quando informada, a justificativa deve ter pelo menos 15 caracteres."_s);
        break;
    default:
        return {};
    }
    if (t.size() > 255)
        throw vx::Error(u"A justificativa deve ter no máximo 255 caracteres."_s);
    return t;
}

QString ResultadoDoManifesto::Linha() const
{
    return Chave + u" - "_s + QString::number(cStat) + u" - "_s + xMotivo;
}

TManifestoDoDestinatario::TManifestoDoDestinatario(vx::Session &db, TVIVoNFe &componente, const vx::Clock &clock)
    : m_db(db), m_componente(componente), m_clock(clock)
{
}

TResultadoDistribuicao TManifestoDoDestinatario::Consultar(int cdemp, TRegistroDaConsulta *registro)
{
    // Called for its check alone: a missing company or CNPJ raises here, before a reservation is
    // taken or anything is sent.
    cnpjDaEmpresa(m_db, cdemp);
    TCursorDistribuicaoDFe cursor(m_db, m_componente, m_clock);
    if (registro) {
        registro->nsuInicial = cursor.UltimoNSU(cdemp);
        registro->paginas.clear();
    }
    // One page at a time, so that each answer is logged as it came; the
    // cursor keeps its rules (resume, hour, reservation) for every page.
    TResultadoDistribuicao total;
    for (;;) {
        // With a limit of one page, LimiteDePaginas means that more is waiting, and this loop
        // takes it as the signal to go on. If a later page throws, the lines already in `registro`
        // remain with the caller and the earlier pages stay recorded.
        const TResultadoDistribuicao p = cursor.Consultar(cdemp, 1);
        // A round blocked by the reservation sent nothing, and the service would still hold the
        // previous page's reply; logging it would repeat that page.
        if (p.paginas > 0 && registro) {
            const vx::dfe::TRetDistDFeInt &r = m_componente.WebServices().DistribuicaoDFe.retDistDFeInt();
            // The number is counted across rounds, since each one reports a single page of its
            // own: after two pages the third is logged as 3.
            registro->paginas << u"Página %1: cStat %2 - %3 | ultNSU %4 | maxNSU %5 | docs %6"_s
                                     .arg(total.paginas + p.paginas)
                                     .arg(r.cStat)
                                     .arg(r.xMotivo.trimmed(), r.ultNSU.trimmed(), r.maxNSU.trimmed())
                                     .arg(r.docZip.Count());
        }
        total.paginas += p.paginas;
        total.documentos << p.documentos;
        total.avisos << p.avisos;
        total.fim = p.fim;
        total.ultNSU = p.ultNSU;
        total.proximaConsulta = p.proximaConsulta;
        // A blocked last round has no status of its own, so the last answered page's is kept,
        // while the end, cursor and next time above do come from the last round.
        if (p.paginas > 0) {
            total.cStat = p.cStat;
            total.xMotivo = p.xMotivo;
            total.maxNSU = p.maxNSU;
        }
        if (p.fim != TResultadoDistribuicao::Fim::LimiteDePaginas)
            return total;
    }
}

// The two ends at which nothing was left to fetch; a walk that was blocked, refused or interrupted
// does not count.
bool TManifestoDoDestinatario::ConsultaCompleta(const TResultadoDistribuicao &r)
{
    return r.fim == TResultadoDistribuicao::Fim::Completa || r.fim == TResultadoDistribuicao::Fim::SemDocumentos;
}

QString TManifestoDoDestinatario::ResumoDaConsulta(const TResultadoDistribuicao &r, const TRegistroDaConsulta &registro,
                                                   qsizetype pendentes)
{
    // The walk resumes where the last one stopped: the NSU named is that one
    // (0 on the company's first consultation), shown without its zeros.
    bool ok = false;
    const qint64 inicio = registro.nsuInicial.trimmed().toLongLong(&ok);
    QStringList linhas;
    // Left out when no page went out: the message that follows already says that the query was not
    // sent.
    if (r.paginas > 0)
        linhas << (ConsultaCompleta(r) ? u"Consulta completa da distribuição a partir do NSU %1."_s
                                       : u"Consulta da distribuição a partir do NSU %1, sem chegar ao fim."_s)
                      .arg(ok ? inicio : 0);
    linhas << r.Mensagem();
    for (const QString &aviso : r.avisos)
        linhas << aviso;
    linhas << u"A grade exibe apenas NF-e pendentes de manifestação."_s
           << u"Pendentes encontradas: "_s + QString::number(pendentes);
    // The page log comes last, after a blank line, below what the clerk needs to read first.
    if (!registro.paginas.isEmpty())
        linhas << QString() << registro.paginas;
    return linhas.join(u'\n');
}

// Builds the notes and the events separately and joins them by key at the end, because an event
// can be distributed before its note. Documents arrive in NSU order, so a later one updates the
// note while the note keeps its first position in the list.
QList<NotaRecebida> TManifestoDoDestinatario::Recebidas(int cdemp)
{
    QList<NotaRecebida> notas;
    QHash<QString, qsizetype> porChave;
    QHash<QString, QString> eventos;
    const QList<TDocumentoDistribuido> documentos = TCursorDistribuicaoDFe(m_db, m_componente, m_clock).Documentos(cdemp);
    for (const TDocumentoDistribuido &d : documentos) {
        const QString chave = d.Chave.trimmed();
        if (!ehChave(chave))
            continue;
        if (d.Schema == u"resEvento" || d.Schema == u"procEventoNFe") {
            const QString texto = textoDoEvento(d.tpEvento, d.xEvento);
            // Other events on the note are skipped, so they cannot hide a manifest already found;
            // of several manifests the one with the highest NSU stays.
            if (!texto.isEmpty())
                eventos.insert(chave, texto);
            continue;
        }
        if (d.Schema != u"resNFe" && d.Schema != u"procNFe")
            continue;
        // The map holds positions, not pointers, since an append may move the list's storage; the
        // reference below is taken after the append for the same reason.
        qsizetype i = porChave.value(chave, -1);
        if (i < 0) {
            i = notas.size();
            porChave.insert(chave, i);
            notas.append(NotaRecebida{});
            notas[i].Chave = chave;
        }
        NotaRecebida &n = notas[i];
        // A summary that comes after the full document does not take its XML away.
        if (n.Schema == u"procNFe" && d.Schema == u"resNFe")
            continue;
        n.NSU = d.NSU;
        n.Fornecedor = d.xNome;
        n.Valor = d.vNF;
        n.Emissao = d.dhEmi;
        n.Schema = d.Schema;
        // A summary is not an importable document, so XML stays empty until the full one arrives.
        n.XML = d.Schema == u"procNFe" ? d.XML : QString();
    }
    // What this company manifested and the authority registered counts even
    // before the distribution reports it.
    QSqlQuery q = m_db.exec(u"SELECT CHAVE, XEVENTO FROM T_MANIFDEST WHERE CDEMP = ? ORDER BY DHREGEVENTO"_s, {cdemp});
    while (q.next())
        eventos.insert(q.value(0).toString().trimmed(), q.value(1).toString().trimmed());
    // Events whose note was never distributed to the company match nothing here and are dropped.
    for (NotaRecebida &n : notas)
        n.Evento = eventos.value(n.Chave);
    return notas;
}

QList<NotaRecebida> TManifestoDoDestinatario::Pendentes(int cdemp)
{
    QList<NotaRecebida> out;
    for (const NotaRecebida &n : Recebidas(cdemp))
        if (!EhEventoDeManifesto(n.Evento))
            out << n;
    return out;
}

// `linhas` is printed as the caller gives it while the totals come from `respostas`: three answers
// of which two were accepted end in "Sucesso: 2 de 3".
QString TManifestoDoDestinatario::ResumoDoManifesto(TipoDeManifesto tipo, const QList<ResultadoDoManifesto> &respostas,
                                                    const QStringList &linhas)
{
    const QString texto = TextoDoManifesto(tipo);
    const auto sucessos = std::count_if(respostas.begin(), respostas.end(),
                                        [](const ResultadoDoManifesto &r) { return r.Aceito(); });
    QStringList out{u"Manifesto escolhido: "_s + texto, u"Notas processadas: "_s + QString::number(respostas.size()),
                    QString()};
    out << linhas << QString() << u"Manifesto enviado: "_s + texto
        << u"Sucesso: %1 de %2"_s.arg(sucessos).arg(respostas.size());
    return out.join(u'\n');
}

QString TManifestoDoDestinatario::EventoRegistrado(int cdemp, const QString &chave)
{
    return EventoRegistradoDaChave(m_db, cdemp, chave);
}

QString TManifestoDoDestinatario::EventoRegistradoDaChave(vx::Session &db, int cdemp, const QString &chave)
{
    // A key can have several rows, such as a Ciencia followed by a Confirmacao, so the newest is
    // put first.
    return db
        .scalar(u"SELECT XEVENTO FROM T_MANIFDEST WHERE CDEMP = ? AND CHAVE = ? ORDER BY DHREGEVENTO DESC"_s,
                {cdemp, vx::TextFold::digitsOnly(chave)})
        .toString();
}

// Everything that can be wrong with the request is checked before the first event goes out. After
// that each key is sent and recorded by itself, so a failure on the third leaves the first two
// registered. A refusal by the authority is an ordinary result and does not stop the loop.
QList<ResultadoDoManifesto> TManifestoDoDestinatario::Manifestar(int cdemp, const QStringList &chaves,
                                                                 TipoDeManifesto tipo, const QString &justificativa)
{
    QStringList validas;
    for (const QString &c : chaves) {
        const QString d = vx::TextFold::digitsOnly(c);
        // Malformed keys are dropped silently and repeated ones are sent once; an error is raised
        // only when nothing is left.
        if (ehChave(d) && !validas.contains(d))
            validas << d;
    }
    if (validas.isEmpty())
        throw vx::Error(u"Marque pelo menos uma NF-e na grade da SEFAZ."_s);
    const QString just = JustificativaDoManifesto(tipo, justificativa);
    const QString cnpj = cnpjDaEmpresa(m_db, cdemp);
    const Manifesto &m = manifesto(tipo);

    QList<ResultadoDoManifesto> resultados;
    QList<ResultadoDoManifesto> aceitos;
    // A fresh batch id for every key: the time in milliseconds, which no
    // earlier batch of this company can have used.
    qint64 lote = m_clock.now().toMSecsSinceEpoch();
    for (const QString &chave : validas) {
        vx::dfe::TEventoNFe &ev = m_componente.EventoNFe();
        ev.Evento.Clear();
        vx::dfe::TInfEvento &e = ev.Evento.New().InfEvento;
        // Fixed here, unlike the issuer's event, which takes the organ from the key's state. The
        // author below is likewise the company itself and not the CNPJ inside the key.
        e.setCOrgao(91);
        e.chNFe = chave;
        e.CNPJ = cnpj;
        e.dhEvento = m_clock.now();
        e.tpEvento = m.evento;
        e.nSeqEvento = 1;
        e.detEvento.xJust = just;
        ResultadoDoManifesto r;
        r.Chave = chave;
        try {
            // Incremented before use: a clock reading of 1000 gives batches 1001, 1002 and so on,
            // which keeps them distinct even for keys sent within the same millisecond.
            const bool processado = m_componente.EnviarEvento(++lote);
            r.cStat = m_componente.WebServices().EnvEvento.cStat();
            r.xMotivo = m_componente.WebServices().EnvEvento.xMotivo();
            r.RetornoWS = m_componente.WebServices().EnvEvento.RetWS();
            // The batch's status is replaced by the event's own once the batch was processed;
            // otherwise the batch's explains why this key failed.
            if (processado && ev.Evento.Count() > 0) {
                const vx::dfe::TRetInfEvento &ret = ev.Evento.Items(0).RetInfEvento;
                r.cStat = ret.cStat;
                r.xMotivo = ret.xMotivo;
                // The table's text fills in for a missing description, so the stored row is still
                // recognised as a manifest when Recebidas reads it.
                r.xEvento = ret.xEvento.trimmed().isEmpty() ? QString::fromUtf16(m.texto) : ret.xEvento.trimmed();
                r.nProt = ret.nProt;
                if (r.Aceito()) {
                    vx::Transaction tx(m_db);
                    // The same manifest registered again replaces its earlier row. Both statements
                    // share a transaction, so a failed insert does not lose the old record.
                    m_db.command(u"DELETE FROM T_MANIFDEST WHERE CDEMP = ? AND CHAVE = ? AND TPEVENTO = ? AND "
                                 "NSEQEVENTO = ?"_s,
                                 {cdemp, chave, QString::fromUtf16(m.codigo), e.nSeqEvento});
                    m_db.command(u"INSERT INTO T_MANIFDEST (CDEMP, CHAVE, TPEVENTO, NSEQEVENTO, XEVENTO, CSTAT, "
                                 "XMOTIVO, NPROT, DHREGEVENTO, XJUST, XML) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                                 {cdemp, chave, QString::fromUtf16(m.codigo), e.nSeqEvento, r.xEvento.left(100),
                                  r.cStat, r.xMotivo.left(255), r.nProt, dataOuNulo(ret.dhRegEvento), just, ret.XML});
                    tx.commit();
                    // Added after the commit, so the error raised below lists notes that were both
                    // accepted and stored.
                    aceitos << r;
                }
            }
        } catch (const vx::Error &falha) {
            // Database failures land here as well as exchange failures. The accepted notes travel
            // in the message for the clerk and as a list for the caller, because they remain
            // registered even though the call as a whole fails.
            QString msg = falha.message();
            if (!aceitos.isEmpty()) {
                QStringList linhas;
                for (const ResultadoDoManifesto &a : aceitos)
                    linhas << a.Linha();
                msg += u"\n\nJá registrados:\n"_s + linhas.join(u'\n');
            }
            throw ErroDoManifesto(msg, aceitos);
        }
        resultados << r;
    }
    return resultados;
}

QString TManifestoDoDestinatario::PastaXml(const QString &cnpj)
{
    // Creates the folder when it is missing. With no digits in `cnpj` the common folder itself is
    // returned, without a company level.
    QString pasta = vx::VendrixHome::file(u"XML/ManifestoDestinatario"_s);
    const QString digitos = vx::TextFold::digitsOnly(cnpj);
    if (!digitos.isEmpty())
        pasta += u'/' + digitos;
    QDir().mkpath(pasta);
    return pasta;
}

QString TManifestoDoDestinatario::SalvarXml(const QString &cnpj, const QString &chave, const QString &xml,
                                            const TConfiguracaoNotasFiscais &config)
{
    const QString k = chave.trimmed();
    if (!ehChave(k))
        throw vx::Error(u"Não foi possível identificar a chave da NF-e para salvar o XML."_s);
    if (xml.trimmed().isEmpty())
        throw vx::Error(u"O XML retornado pela SEFAZ está vazio."_s);
    // The downloaded document is trusted as a supplier's file is: checked
    // before it is kept, and it must be the note of the key asked for.
    TNotasFiscais lista(config);
    lista.LoadFromString(xml);
    // Exactly one note must load: none means unreadable XML, and with several it would be unclear
    // which one the key refers to.
    if (lista.Count() != 1)
        throw vx::Error(u"O XML da NF-e %1 não pôde ser lido."_s.arg(k), lista.ErroCarga());
    const TVerificacaoNFe v = lista.Items(0).VerificarImportacao();
    if (!v.Valido(true))
        throw vx::Error(u"O XML da NF-e %1 foi recusado:\n"_s.arg(k) + v.Problemas.join(u'\n'));
    // A well-formed note can still be the wrong one, and it would be filed under a key that is not
    // its own.
    if (lista.Items(0).NumID() != k)
        throw vx::Error(u"O XML recebido não é o da NF-e %1."_s.arg(k));
    const QString arquivo = PastaXml(cnpj) + u'/' + k + u"-procNFe.xml"_s;
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed write
    // leaves an earlier copy of the same key untouched.
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(xml.toUtf8()) < 0 || !f.commit())
        throw vx::Error(u"Não foi possível gravar o arquivo %1: %2"_s.arg(arquivo, f.errorString()));
    return arquivo;
}

} // namespace vx::nfe
