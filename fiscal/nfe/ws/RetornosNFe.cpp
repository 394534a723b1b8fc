/*
 * Turns the reply text held in XmlRetorno into typed members, one LerXml for each kind of reply.
 * Each LerXml hands its field-reading lambda to ler, which parses the text, passes the root node
 * on and turns a refusal into false. The parsed document lives only inside ler, so the lambdas
 * copy values into members and keep no node. lerCabecalho reads the status fields first, because
 * the later steps of some readers depend on cStat or dhRecbto. True means the reply could be read,
 * not that the authority accepted it: that is told by cStat.
 */
#include "fiscal/nfe/ws/RetornosNFe.h"

#include "fiscal/dfe/component/DFeWebService.h"
#include "fiscal/nfe/codes/NFeErrors.h"
#include "fiscal/nfe/codes/NFeCodes.h"
#include "fiscal/dfe/xml/CamposPorNome.h"
#include "fiscal/dfe/xml/XmlDocument.h"

namespace vx::nfe {

using namespace Qt::StringLiterals;

namespace {

using namespace vx::dfe::campos;

QString versao(No n) { return n ? n->Attribute(u"versao"_s).trimmed() : QString(); }

// Reads the parsed reply with `corpo`; false for text the safe parser
// refuses and for a value a converter refuses (what was read stays).
template <typename F> bool ler(const QString &xml, F corpo)
{
    if (xml.trimmed().isEmpty())
        return false;
    try {
        // The document is local to this call, so a node kept after corpo returns would dangle.
        TVIVoXmlDocument doc;
        doc.LoadFromXml(xml);
        return doc.Root() && corpo(static_cast<No>(doc.Root()));
    } catch (const EVIVoException &) {
        return false;
    }
}

// The head of a reply from the element that holds it. Some replies admit
// only "1" or "2" as tpAmb (estrito); the others read anything else as
// homologation.
void lerCabecalho(No n, No raiz, TCabecalhoDoRetorno &c, bool estrito)
{
    c.versao = versao(raiz);
    if (estrito) {
        // When the converter raises, ler returns false at this point: versao is already set, while
        // cStat and the fields after it keep the values they had before the call.
        c.tpAmb = StrToTipoAmbiente(texto(n, u"tpAmb"_s));
    } else {
        bool ok = false;
        c.tpAmb = StrToTpAmb(ok, texto(n, u"tpAmb"_s));
    }
    c.verAplic = texto(n, u"verAplic"_s);
    c.cStat = inteiro(n, u"cStat"_s);
    c.xMotivo = texto(n, u"xMotivo"_s);
    c.cUF = inteiro(n, u"cUF"_s);
    c.dhRecbto = dataHora(n, u"dhRecbto"_s);
}

// Needs a non-null prot. The element's own text is stored first, so XML_prot is filled even when
// infProt is absent and the other fields stay as they were.
void lerProtocolo(No prot, TProcDFe &p)
{
    p.XML_prot = vx::dfe::XmlDoElemento(prot->handle());
    No inf = filho(prot, u"infProt"_s);
    if (!inf)
        return;
    p.Id = inf->Attribute(u"Id"_s);
    p.tpAmb = ambiente(inf);
    p.verAplic = texto(inf, u"verAplic"_s);
    p.chDFe = texto(inf, u"chNFe"_s);
    p.dhRecbto = dataHora(inf, u"dhRecbto"_s);
    p.nProt = texto(inf, u"nProt"_s);
    p.digVal = texto(inf, u"digVal"_s);
    p.cStat = inteiro(inf, u"cStat"_s);
    p.xMotivo = texto(inf, u"xMotivo"_s);
    p.cMsg = inteiro(inf, u"cMsg"_s);
    p.xMsg = texto(inf, u"xMsg"_s);
}

} // namespace

bool TRetConsSitNFe::LerXml()
{
    return ler(XmlRetorno, [this](No raiz) {
        lerCabecalho(raiz, raiz, *this, false);
        nRec = texto(raiz, u"nRec"_s);
        if (nRec.isEmpty())
            nRec = texto(filho(raiz, u"infRec"_s), u"nRec"_s);
        chNfe = texto(raiz, u"chNFe"_s);
        // Only these statuses make the reader look for a protocol. The status of the reply and
        // that of the protocol stay apart: a synchronous batch may answer 104 at the root with 100
        // in infProt, which gives cStat 104 and protNFe.cStat 100.
        static const int comProtocolo[] = {100, 101, 104, 150, 151, 155};
        if (std::find(std::begin(comProtocolo), std::end(comProtocolo), cStat) != std::end(comProtocolo))
            if (No prot = filho(raiz, u"protNFe"_s)) {
                lerProtocolo(prot, protNFe);
                XMLprotNFe = protNFe.XML_prot;
            }
        // Zeroed before the test, so that an object read a second time doesn't show the
        // cancellation status of the earlier reply. A cStat of 0 here means no cancellation was
        // read.
        retCancNFe.cStat = 0;
        if (cStat == 101 || cStat == 151 || cStat == 155)
            if (No inf = filho(filho(raiz, u"retCancNFe"_s), u"infCanc"_s)) {
                retCancNFe.tpAmb = ambiente(inf);
                retCancNFe.verAplic = texto(inf, u"verAplic"_s);
                retCancNFe.cStat = inteiro(inf, u"cStat"_s);
                retCancNFe.xMotivo = texto(inf, u"xMotivo"_s);
                retCancNFe.cUF = inteiro(inf, u"cUF"_s);
                retCancNFe.chNFE = texto(inf, u"chNFe"_s);
                retCancNFe.dhRecbto = dataHora(inf, u"dhRecbto"_s);
                retCancNFe.nProt = texto(inf, u"nProt"_s);
            }
        // Emptied first, or a second reading would add its events to those of the first.
        procEventoNFe.clear();
        for (No ev : filhos(raiz, u"procEventoNFe"_s)) {
            TRetEventoNFe e;
            // The event's own text serves twice: as the input of its LerXml and as the copy kept
            // in XML.
            e.XmlRetorno = e.XML = vx::dfe::XmlDoElemento(ev->handle());
            e.LerXml();
            procEventoNFe << e;
        }
        return true;
    });
}

bool TretEnvDFe::LerXml()
{
    // A reply without a root, or without infRec, is read as far as it goes.
    return ler(XmlRetorno, [this](No raiz) {
        lerCabecalho(raiz, raiz, *this, true);
        if (No rec = filho(raiz, u"infRec"_s)) {
            infRec.nRec = texto(rec, u"nRec"_s);
            // Copied from the head, which took it from the root, so lerCabecalho has to run before
            // this line.
            infRec.dhRecbto = dhRecbto;
            infRec.tMed = inteiro(rec, u"tMed"_s);
        }
        return true;
    });
}

bool TRetConsStatServ::LerXml()
{
    return ler(XmlRetorno, [this](No raiz) {
        lerCabecalho(raiz, raiz, *this, true);
        tMed = inteiro(raiz, u"tMed"_s);
        dhRetorno = dataHora(raiz, u"dhRetorno"_s);
        xObs = texto(raiz, u"xObs"_s);
        return true;
    });
}

bool TRetConsReciDFe::LerXml()
{
    return ler(XmlRetorno, [this](No raiz) {
        // Any other root is refused before a member is touched, so the object keeps what it held.
        if (raiz->LocalName() != u"retConsReciNFe")
            return false;
        lerCabecalho(raiz, raiz, *this, false);
        nRec = texto(raiz, u"nRec"_s);
        cMsg = inteiro(raiz, u"cMsg"_s);
        xMsg = texto(raiz, u"xMsg"_s);
        // Cleared whatever the status, so a reply other than 104 leaves the list empty rather than
        // with the protocols of an earlier query.
        ProtDFe.clear();
        if (cStat == 104)
            for (No prot : filhos(raiz, u"protNFe"_s)) {
                TProcDFe p;
                lerProtocolo(prot, p);
                ProtDFe << p;
            }
        return true;
    });
}

bool TRetInutNFe::LerXml()
{
    return ler(XmlRetorno, [this](No raiz) {
        // A ProcInutNFe holds the reply in retInutNFe; a reply is retInutNFe itself.
        No base = filho(raiz, u"retInutNFe"_s) ? filho(raiz, u"retInutNFe"_s) : raiz;
        No inf = filho(base, u"infInut"_s);
        // The qualified name is needed because the member versao hides the function inside this
        // class. It is read ahead of the infInut test, so a reply without that group still gives
        // its version and returns true with the other members unchanged.
        versao = vx::nfe::versao(raiz);
        if (!inf)
            return true;
        lerCabecalho(inf, raiz, *this, false);
        Id = inf->Attribute(u"Id"_s);
        ano = inteiro(inf, u"ano"_s);
        // One member holds either document number: the CPF is taken only when CNPJ is missing or
        // empty.
        CNPJ = texto(inf, u"CNPJ"_s).isEmpty() ? texto(inf, u"CPF"_s) : texto(inf, u"CNPJ"_s);
        Modelo = inteiro(inf, u"mod"_s);
        Serie = inteiro(inf, u"serie"_s);
        nNFIni = inteiro(inf, u"nNFIni"_s);
        nNFFin = inteiro(inf, u"nNFFin"_s);
        nProt = texto(inf, u"nProt"_s);
        xJust = texto(inf, u"xJust"_s);
        return true;
    });
}

} // namespace vx::nfe
