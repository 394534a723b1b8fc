/*
 * Reads the reply of the DF-e distribution and unpacks the documents it carries. LerXml takes the
 * reply's own fields, then for each docZip decodes the Base64, inflates it with Descompactar, lets
 * lerDocumento fill the item from the inner XML, and asks GerarNomeArquivo and
 * GerarPathDistribuicao where it would be stored. That order matters, since name and folder are
 * built from the fields lerDocumento fills. The first document that cannot be read ends the loop,
 * with the reason in Falha; nothing is written to disk here.
 */
#include "fiscal/dfe/distribution/RetDistDFeInt.h"

#include "fiscal/dfe/Decimal.h"
#include "fiscal/dfe/TextoXml.h"
#include "fiscal/dfe/component/VIVoDFe.h"
#include "fiscal/dfe/component/DFeWebService.h"
#include "fiscal/dfe/events/LeituraDoRegistro_p.h"
#include "fiscal/dfe/xml/CamposPorNome.h"
#include "fiscal/dfe/xml/XmlDocument.h"

#include <QRegularExpression>

#include <zlib.h>

namespace vx::dfe {

using namespace Qt::StringLiterals;
using C = TVIVoTipoCampo;
using S = TSchemaDFe;

namespace {

using namespace campos;

TTipoNFe tipoNF(No n)
{
    bool ok = false;
    return StrTotpNF(ok, texto(n, u"tpNF"_s));
}

// Both bounds are inclusive, so 44, 44 asks for exactly 44 characters.
bool soDigitos(const QString &s, qsizetype minimo, qsizetype maximo)
{
    static const QRegularExpression digitos(u"^[0-9]+$"_s);
    return s.size() >= minimo && s.size() <= maximo && digitos.match(s).hasMatch();
}

// The text is written again from the parsed tree, with a UTF-8 declaration in front, instead of
// keeping the bytes received.
QString comDeclaracao(No raiz) { return QString::fromLatin1(DeclaracaoUtf8) + XmlDoElemento(raiz->handle()); }

} // namespace

TRetDistDFeInt::TRetDistDFeInt(TVIVoDFe *owner, const QString &tpDFe) : m_owner(owner), m_tpDFe(tpDFe) {}

QByteArray TRetDistDFeInt::Descompactar(const QByteArray &gzip, qsizetype limite)
{
    z_stream s{};
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer; a plain zlib
    // stream is refused.
    if (inflateInit2(&s, 16 + MAX_WBITS) != Z_OK)
        throw EVIVoException(u"Não foi possível iniciar a descompactação."_s);
    s.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(gzip.constData()));
    s.avail_in = uInt(gzip.size());
    QByteArray out;
    char buffer[16384];
    int rc = Z_OK;
    // Each turn yields at most 16384 bytes. A document of 40000 bytes comes out as 16384, 16384
    // and 7232, the last turn with Z_STREAM_END, which is still appended before the loop ends.
    while (rc == Z_OK) {
        s.next_out = reinterpret_cast<Bytef *>(buffer);
        s.avail_out = sizeof buffer;
        rc = inflate(&s, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END)
            break;
        const qsizetype produzido = qsizetype(sizeof buffer - s.avail_out);
        // Inflating stops at the limit: a small docZip that would expand to
        // gigabytes never gets that memory.
        if (out.size() + produzido > limite) {
            // The zlib state is plain C memory that no destructor frees, so it is released before
            // the throw.
            inflateEnd(&s);
            throw EVIVoException(u"Documento compactado excede o tamanho máximo de %1 bytes."_s.arg(limite));
        }
        out.append(buffer, produzido);
        // Input used up, nothing produced and no end of stream: the data is cut short. Turning it
        // into an error keeps the loop from running on without progress.
        if (rc == Z_OK && produzido == 0 && s.avail_in == 0) {
            rc = Z_BUF_ERROR;
            break;
        }
    }
    inflateEnd(&s);
    // Only a complete stream is returned; a corrupt or truncated one raises instead of giving back
    // the part already inflated.
    if (rc != Z_STREAM_END)
        throw EVIVoException(u"Documento compactado inválido (gzip)."_s);
    return out;
}

// An empty XmlRetorno returns false before any field is touched. Exceptions derived from
// std::exception do not leave the method: they become Falha and a false result.
bool TRetDistDFeInt::LerXml()
{
    if (XmlRetorno.isEmpty())
        return false;
    // The item being read, null between documents, so the handler can tell a fault of one document
    // from a fault of the reply itself.
    TdocZipCollectionItem *atual = nullptr;
    try {
        TVIVoXmlDocument doc;
        doc.LoadFromXml(XmlRetorno);
        No raiz = doc.Root();
        // A declaration or a comment alone is no reply: nothing was read.
        if (!raiz) {
            Falha = u"A resposta do serviço não tem elemento raiz: nenhum documento foi lido."_s;
            return false;
        }
        versao = raiz->Attribute(u"versao"_s).trimmed();
        tpAmb = ambiente(raiz);
        verAplic = texto(raiz, u"verAplic"_s);
        cStat = inteiro(raiz, u"cStat"_s);
        xMotivo = texto(raiz, u"xMotivo"_s);
        dhResp = dataHora(raiz, u"dhResp"_s);
        ultNSU = texto(raiz, u"ultNSU"_s);
        maxNSU = texto(raiz, u"maxNSU"_s);
        No lote = filho(raiz, u"loteDistDFeInt"_s);
        // A reply without a batch is still a successful read: its status and reason are already in
        // the fields above.
        if (!lote)
            return true;
        // Reading again replaces the items of an earlier reply instead of adding to them.
        docZip.Clear();
        DocumentosLidos = 0;
        for (No zip : lote->Childrens().FindAllAnyNs(u"docZip"_s)) {
            TdocZipCollectionItem &item = docZip.New();
            atual = &item;
            // Stored before it is checked, so the handler can name it; the message quotes at most
            // 20 characters of a bad value.
            item.NSU = zip->Attribute(u"NSU"_s).trimmed();
            if (!soDigitos(item.NSU, 1, 15))
                throw EVIVoException(u"NSU inválido no documento distribuído: \"%1\"."_s.arg(item.NSU.left(20)));
            // Only the part before the first underscore names the kind: "resNFe_v1.01.xsd" gives
            // "resNFe".
            item.schema = StrToSchemaDFe(zip->Attribute(u"schema"_s).trimmed().section(u'_', 0, 0));
            item.InfZip = zip->Content().trimmed();
            QByteArray base64 = item.InfZip.toLatin1();
            // The strict decoding below stops at any character outside the alphabet, so the spaces
            // and line breaks that XML text may carry go first.
            base64.replace(' ', QByteArray()).replace('\n', QByteArray()).replace('\r', QByteArray());
            const auto decodificado =
                QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
            if (!decodificado)
                throw EVIVoException(u"Documento distribuído do NSU %1 não está em Base64."_s.arg(item.NSU));
            lerDocumento(item, Descompactar(*decodificado));
            QString problema;
            // A refused name is no failure of the read: the reason goes to Problema, the item
            // stays, and the loop moves on.
            const QString nome = GerarNomeArquivo(item, &problema);
            item.Problema = problema;
            const QString pasta = GerarPathDistribuicao(item);
            item.NomeArq = pasta.isEmpty() ? nome : (pasta.endsWith(u'/') ? pasta : pasta + u'/') + nome;
            // Cleared before counting: from here on, a fault is no longer put down to this
            // document.
            atual = nullptr;
            ++DocumentosLidos;
        }
        return true;
    } catch (const std::exception &e) {
        Falha = MensagemDaExcecao(e);
        // The item that failed stays in the collection with its reason, so docZip then holds one
        // item more than DocumentosLidos, and the documents after it were not read.
        if (atual) {
            Falha = u"NSU %1: "_s.arg(atual->NSU) + Falha;
            atual->Problema = Falha;
        }
        return false;
    }
}

// The root element's name decides what is read, while the file name later goes by item.schema. If
// they disagree, as with a resEvento root under schprocNFe, resDFe.chDFe stays empty and the name
// is refused. A root not recognised here leaves item.XML empty, which yields no name and no
// Problema.
void TRetDistDFeInt::lerDocumento(TdocZipCollectionItem &item, const QByteArray &documento)
{
    // The limits of any single fiscal document from outside.
    XmlParseLimits limites = XmlParseLimits::documentoFiscal();
    limites.maxBytes = kTamanhoMaximoDoDocumento;
    TVIVoXmlDocument doc;
    doc.LoadFromBytes(documento, limites);
    No raiz = doc.Root();
    if (!raiz)
        return;
    const QString nome = raiz->Name();
    const QString t = m_tpDFe;
    // Processed documents start in lower case: "NFe" gives "nfeProc", "CTe" gives "cteProc",
    // "cteOSProc" and "cteSimpProc".
    const QString tMinusculo = t.toLower();
    TresDFe &r = item.resDFe;
    if (nome == u"res"_s + t) {
        item.XML = comDeclaracao(raiz);
        r.chDFe = texto(raiz, u"ch"_s + t);
        r.CNPJCPF = cnpjOuCpf(raiz);
        r.xNome = texto(raiz, u"xNome"_s);
        r.IE = texto(raiz, u"IE"_s);
        r.dhEmi = dataHora(raiz, u"dhEmi"_s);
        r.tpNF = tipoNF(raiz);
        r.vNF = decimal(raiz, u"vNF"_s, C::tcDe2).toCurrency();
        r.digVal = texto(raiz, u"digVal"_s);
        r.dhRecbto = dataHora(raiz, u"dhRecbto"_s);
        r.nProt = texto(raiz, u"nProt"_s);
        bool ok = false;
        r.cSitDFe = StrToSituacaoDFe(ok, texto(raiz, u"cSit"_s + t));
    } else if (nome == u"resEvento") {
        item.XML = comDeclaracao(raiz);
        TresEvento &e = item.resEvento;
        e.chDFe = texto(raiz, u"ch"_s + t);
        e.CNPJCPF = cnpjOuCpf(raiz);
        e.cOrgao = inteiro(raiz, u"cOrgao"_s);
        e.dhEvento = dataHora(raiz, u"dhEvento"_s);
        bool ok = false;
        // The event code is read in the light of the document type, hence `t`; the ok flag is not
        // consulted, so an unknown code keeps whatever the conversion returns.
        e.tpEvento = StrToTpEventoDFe(ok, texto(raiz, u"tpEvento"_s), t);
        e.nSeqEvento = inteiro(raiz, u"nSeqEvento"_s);
        e.xEvento = texto(raiz, u"xEvento"_s);
        e.dhRecbto = dataHora(raiz, u"dhRecbto"_s);
        e.nProt = texto(raiz, u"nProt"_s);
    } else if (nome == tMinusculo + u"Proc"_s || nome == tMinusculo + u"OSProc"_s ||
               nome == tMinusculo + u"SimpProc"_s || nome == u"GTVeProc") {
        item.XML = comDeclaracao(raiz);
        No dfe = filho(raiz, t);
        // The CT-e OS has its own element name inside the processed document, but the same infCte
        // group below it.
        if (!dfe && t == u"CTe")
            dfe = filho(raiz, u"CTeOS"_s);
        // CT-e spells this group "infCte", not "infCTe", so it cannot be composed from the type as
        // "infNFe" and "infMDFe" are.
        if (No inf = filho(dfe, t == u"CTe" ? u"infCte"_s : u"inf"_s + t)) {
            // The Id is the type followed by the key: "NFe" plus 44 digits is 47 characters, and
            // the last 44 are the key.
            r.chDFe = inf->Attribute(u"Id"_s).trimmed().right(44);
            No ide = filho(inf, u"ide"_s);
            r.dhEmi = dataHora(ide, u"dhEmi"_s);
            // Some layouts give the issue date as dEmi, without a time; it is used when dhEmi is
            // absent or unreadable.
            if (!r.dhEmi.isValid())
                r.dhEmi = dataHora(ide, u"dEmi"_s);
            r.tpNF = tipoNF(ide);
            No emitente = filho(inf, u"emit"_s);
            r.CNPJCPF = cnpjOuCpf(emitente);
            r.xNome = texto(emitente, u"xNome"_s);
            r.IE = texto(emitente, u"IE"_s);
            // The value comes from the invoice total or, for a transport document, from the
            // service total below. A document with neither leaves vNF untouched.
            if (No total = filho(filho(inf, u"total"_s), u"ICMSTot"_s))
                r.vNF = decimal(total, u"vNF"_s, C::tcDe2).toCurrency();
            if (No prest = filho(inf, u"vPrest"_s))
                r.vNF = decimal(prest, u"vTPrest"_s, C::tcDe2).toCurrency();
        }
        if (No prot = filho(filho(raiz, u"prot"_s + t), u"infProt"_s)) {
            r.digVal = texto(prot, u"digVal"_s);
            r.dhRecbto = dataHora(prot, u"dhRecbto"_s);
            r.nProt = texto(prot, u"nProt"_s);
            // The situation follows the protocol's status code, so 101 gives snCancelado. Other
            // codes, or a document without a protocol, leave cSitDFe as it was.
            switch (inteiro(prot, u"cStat"_s)) {
            case 100: r.cSitDFe = TSituacaoDFe::snAutorizado; break;
            case 101: r.cSitDFe = TSituacaoDFe::snCancelado; break;
            case 110: r.cSitDFe = TSituacaoDFe::snDenegado; break;
            case 132: r.cSitDFe = TSituacaoDFe::snEncerrado; break;
            default: break;
            }
        }
    } else if (nome == u"procEvento"_s + t) {
        // The inner element is "evento" in some types and carries the type's name in others, such
        // as "eventoCTe"; both are tried.
        No evento = filho(raiz, u"evento"_s);
        if (!evento)
            evento = filho(raiz, u"evento"_s + t);
        // Leaves before item.XML is set, so a wrapper without its event gets no file name.
        if (!evento)
            return;
        item.XML = comDeclaracao(raiz);
        TprocEvento &p = item.procEvento;
        No inf = filho(evento, u"infEvento"_s);
        if (inf) {
            p.Id = inf->Attribute(u"Id"_s).trimmed();
            p.tpAmb = ambiente(inf);
            p.CNPJ = cnpjOuCpf(inf);
            p.chDFe = texto(inf, u"ch"_s + t);
            p.dhEvento = dataHora(inf, u"dhEvento"_s);
            bool ok = false;
            p.tpEvento = StrToTpEventoDFe(ok, texto(inf, u"tpEvento"_s), t);
            p.nSeqEvento = inteiro(inf, u"nSeqEvento"_s);
            p.verEvento = texto(inf, u"verEvento"_s);
        }
        // The details of all event kinds share one structure: each kind fills what its XML has,
        // and the CTe and emit groups are read only when present.
        if (No det = filho(inf, u"detEvento"_s)) {
            TprocEvento_DetEvento &d = p.detEvento;
            d.versao = det->Attribute(u"versao"_s).trimmed();
            d.nProt = texto(det, u"nProt"_s);
            d.xJust = texto(det, u"xJust"_s);
            d.xCorrecao = texto(det, u"xCorrecao"_s);
            d.descEvento = texto(det, u"descEvento"_s);
            d.tpAutor = inteiro(det, u"tpAutor"_s);
            d.verAplic = texto(det, u"verAplic"_s);
            if (No cte = filho(det, u"CTe"_s)) {
                d.CTe.chCTe = texto(cte, u"chCTe"_s);
                bool ok = false;
                d.CTe.modal = StrToTpModal(ok, texto(cte, u"modal"_s));
                d.CTe.dhEmi = dataHora(cte, u"dhEmi"_s);
                d.CTe.nProt = texto(cte, u"nProt"_s);
                d.CTe.dhRecbto = dataHora(cte, u"dhRecbto"_s);
            }
            if (No emitente = filho(det, u"emit"_s)) {
                d.Emit.CNPJ = texto(emitente, u"CNPJ"_s);
                d.Emit.IE = texto(emitente, u"IE"_s);
                d.Emit.xNome = texto(emitente, u"xNome"_s);
            }
            d.itensAverbados.Clear();
            for (No a : det->Childrens().FindAllAnyNs(u"itensAverbados"_s)) {
                TitensAverbadosCollectionItem &i = d.itensAverbados.New();
                i.dhEmbarque = dataHora(a, u"dhEmbarque"_s);
                i.dhAverbacao = dataHora(a, u"dhAverbacao"_s);
                i.nDue = texto(a, u"nDue"_s);
                i.nItem = inteiro(a, u"nItem"_s);
                i.nItemDue = inteiro(a, u"nItemDue"_s);
                i.qItem = decimal(a, u"qItem"_s, C::tcDe4).toDouble();
                i.motAlteracao = inteiro(a, u"motAlteracao"_s);
            }
        }
        // The registration answer has the same two spellings. chDFe and tpEvento are read here,
        // after the shared reader, because both depend on the document type.
        for (const QString &grupo : {u"retEvento"_s, u"retEvento"_s + t}) {
            No ret = filho(filho(raiz, grupo), u"infEvento"_s);
            if (!ret)
                continue;
            TprocEvento_RetInfEvento &a = p.RetinfEvento;
            LerRegistroDoEvento(ret, a);
            a.chDFe = texto(ret, u"ch"_s + t);
            bool ok = false;
            a.tpEvento = StrToTpEventoDFe(ok, texto(ret, u"tpEvento"_s), t);
        }
    }
}

// An empty result has two meanings: with a reason in `problema` the document was refused, without
// one there is nothing to name (no XML read, or a schema not listed). Keys and identifiers come
// from the received XML and become part of a path, so they must be digits of the expected length,
// which leaves no room for a separator.
QString TRetDistDFeInt::GerarNomeArquivo(const TdocZipCollectionItem &item, QString *problema) const
{
    auto recusar = [&](const QString &motivo) {
        if (problema)
            *problema = motivo;
        return QString();
    };
    auto porChave = [&](const QString &chave, const char16_t *sufixo) {
        if (!soDigitos(chave, 44, 44))
            return recusar(u"Documento do NSU %1 com chave de acesso inválida: não é gravado."_s.arg(item.NSU));
        return chave + QString::fromUtf16(sufixo);
    };
    auto porId = [&](const QString &id, const QString &sufixo) {
        // "ID" + event code (6) + key (44) + sequence (2, or 3 from 100 on).
        const QString digitos = id.startsWith(u"ID") ? id.mid(2) : QString();
        if (!soDigitos(digitos, 52, 53))
            return recusar(u"Evento do NSU %1 com identificador inválido: não é gravado."_s.arg(item.NSU));
        return digitos + sufixo;
    };
    if (item.XML.isEmpty())
        return {};
    switch (item.schema) {
    case S::schresNFe: return porChave(item.resDFe.chDFe, u"-resNFe.xml");
    case S::schprocNFe: return porChave(item.resDFe.chDFe, u"-nfe.xml");
    case S::schprocCTe:
    case S::schprocCTeOS:
    case S::schprocGTVe: return porChave(item.resDFe.chDFe, u"-cte.xml");
    case S::schprocMDFe: return porChave(item.resDFe.chDFe, u"-mdfe.xml");
    case S::schresEvento: {
        const TresEvento &e = item.resEvento;
        // A summary has no identifier to use, so the name is assembled from its parts; the type
        // must have given a six-digit code, which catches an event kind that has none.
        if (!soDigitos(e.chDFe, 44, 44) || !soDigitos(TpEventoToStr(e.tpEvento), 6, 6))
            return recusar(u"Evento do NSU %1 com chave de acesso inválida: não é gravado."_s.arg(item.NSU));
        // Same order as in an event identifier: code, key, sequence. Sequence 1 is written "01"
        // and 100 stays "100", so the usual name starts with 6 + 44 + 2 = 52 digits.
        return TpEventoToStr(e.tpEvento) + e.chDFe + QString::number(e.nSeqEvento).rightJustified(2, u'0') +
               u"-resEventoNFe.xml"_s;
    }
    case S::schprocEventoNFe: return porId(item.procEvento.Id, u"-procEventoNFe.xml"_s);
    case S::schprocEventoCTe: return porId(item.procEvento.Id, u"-procEventoCTe.xml"_s);
    case S::schprocEventoMDFe: return porId(item.procEvento.Id, u"-procEventoMDFe.xml"_s);
    default: return {};
    }
}

// The folder comes from the owner's file settings; events go by the date of the event, documents
// by the date of issue. Without an owner, or for a schema not listed, it is empty and LerXml keeps
// the bare file name.
QString TRetDistDFeInt::GerarPathDistribuicao(const TdocZipCollectionItem &item) const
{
    if (!m_owner)
        return {};
    TArquivosConf &a = m_owner->Configuracoes().Arquivos();
    switch (item.schema) {
    case S::schresEvento:
        return a.GetPathDownloadEvento(item.resEvento.tpEvento, item.resDFe.xNome, item.resEvento.CNPJCPF,
                                       item.resDFe.IE, item.resEvento.dhEvento);
    case S::schprocEventoNFe:
    case S::schprocEventoCTe:
    case S::schprocEventoMDFe:
        return a.GetPathDownloadEvento(item.procEvento.tpEvento, item.resDFe.xNome, item.procEvento.CNPJ,
                                       item.resDFe.IE, item.procEvento.dhEvento);
    case S::schresNFe:
    case S::schprocNFe:
    case S::schprocCTe:
    case S::schprocCTeOS:
    case S::schprocMDFe:
    case S::schprocGTVe:
        return a.GetPathDownload(item.resDFe.xNome, item.resDFe.CNPJCPF, item.resDFe.IE, item.resDFe.dhEmi);
    default: return {};
    }
}

} // namespace vx::dfe
