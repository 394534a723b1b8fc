/*
 * Joins an NF-e and its authorization protocol into one nfeProc document. GerarXML first gathers
 * the two texts, from the members, from files or from single protocol fields, then parses both and
 * combines them only if their access keys agree. Problems are collected in m_alertas, and any
 * alert raised while gathering stops the work before the joining step. The local helpers search
 * the parsed trees by local name at any depth, so the same code copes with different wrappers
 * around the elements.
 */
#include "fiscal/nfe/model/ProcNFe.h"

#include "fiscal/dfe/FusoHorario.h"

#include "fiscal/dfe/Errors.h"
#include "fiscal/dfe/xml/Gerador.h"
#include "fiscal/dfe/xml/XmlDocument.h"

#include <QFile>

namespace vx::nfe {

using namespace Qt::StringLiterals;

namespace {

// Depth first, with the starting node included, so the result is the first match in document
// order. Accepts a null start, which lets lookups be chained without a check.
const TVIVoXmlNode *findDeep(const TVIVoXmlNode *n, const QString &name)
{
    if (!n)
        return nullptr;
    if (n->NodeType() == TVIVoXmlNodeType::ntElement && n->LocalName() == name)
        return n;
    for (const auto &c : n->Childrens())
        if (const TVIVoXmlNode *f = findDeep(c.get(), name))
            return f;
    return nullptr;
}

// Continues into the children of a match, so nested elements of the same name are returned as
// well. The pointers belong to the document, which must outlive the list.
std::vector<const TVIVoXmlNode *> findAllDeep(const TVIVoXmlNode *n, const QString &name)
{
    std::vector<const TVIVoXmlNode *> out;
    // A std::function because the lambda has to call itself by name.
    std::function<void(const TVIVoXmlNode *)> walk = [&](const TVIVoXmlNode *x) {
        if (x->NodeType() != TVIVoXmlNodeType::ntElement)
            return;
        if (x->LocalName() == name)
            out.push_back(x);
        for (const auto &c : x->Childrens())
            walk(c.get());
    };
    if (n)
        walk(n);
    return out;
}

// A missing element and an empty one both give an empty string, so callers cannot tell them apart.
// A null group is accepted too.
QString textOf(const TVIVoXmlNode *group, const QString &name)
{
    const TVIVoXmlNode *n = findDeep(group, name);
    return n ? n->Content().trimmed() : QString();
}

// A file that cannot be opened gives an empty string, the same as an empty file.
QString readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// Only the text is escaped; the tag goes in as it is and must already be a valid element name.
QString element(const QString &tag, const QString &text)
{
    return u'<' + tag + u'>' + EscaparTextoXml(text) + u"</"_s + tag + u'>';
}

} // namespace

void TProcNFe::alerta(const QString &id, const QString &tag, const QString &descricao, const QString &msg)
{
    // The four texts are replaced in one call, so a percent sign followed by a digit inside a
    // message is not taken for another placeholder.
    m_alertas << u"TAG: ID:%1/%2(%3) - %4."_s.arg(id, tag, descricao, msg);
}

// Writes a protNFe as text from the separate members, for use when no reply file is given.
QString TProcNFe::protocoloDosCampos() const
{
    // The first two characters of verAplic are taken as the UF whose time zone applies. For "SV"
    // they name no state, so the UF comes from the first two digits of the key: 35 gives SP.
    QString uf = verAplic.left(2);
    if (uf == u"SV")
        uf = CUFtoUF(chNFe.left(2).toInt());
    // Compared as text, which works for versions with one digit before the dot: "4.00" sorts after
    // "3.10" and gets the time of the UF, while "2.00" gets a plain time without an offset.
    const QString dh = Versao >= u"3.10" ? vx::dfe::FusoHorario::DataHoraNaUF(uf, dhRecbto)
                                          : dhRecbto.toString(u"yyyy-MM-ddTHH:mm:ss"_s);
    // Adds the prefix only when it is absent, so "135" becomes "ID135" and "ID135" stays as it is.
    const QString id = nProt.contains(u"ID") ? nProt : u"ID"_s + nProt;
    return u"<protNFe versao=\""_s + EscaparTextoXml(Versao) + u"\"><infProt Id=\""_s + EscaparTextoXml(id) + u"\">"_s +
           element(u"tpAmb"_s, TpAmbToStr(tpAmb)) + element(u"verAplic"_s, verAplic) + element(u"chNFe"_s, chNFe) +
           element(u"dhRecbto"_s, dh) + element(u"nProt"_s, nProt) + element(u"digVal"_s, digVal) +
           element(u"cStat"_s, QString::number(cStat)) + element(u"xMotivo"_s, xMotivo) +
           element(u"cMsg"_s, QString::number(cMsg)) + element(u"xMsg"_s, xMsg) + u"</infProt></protNFe>"_s;
}

// With XML_NFe or XML_prot already set, the gathering step is skipped and the members are used as
// they are. m_xml is assigned only after every check has passed, so callers must go by the return
// value: after a failure it still holds what it had before.
bool TProcNFe::GerarXML()
{
    m_alertas.clear();
    if (XML_NFe.isEmpty() && XML_prot.isEmpty()) {
        QString nfeText;
        if (QFile::exists(PathNFe)) {
            nfeText = readFile(PathNFe);
        } else {
            alerta(u"XR04"_s, u"NFE"_s, u"NFE"_s, u"Arquivo não encontrado"_s);
        }
        if (!nfeText.isEmpty()) {
            // A text that does not parse is passed over here and chNFe keeps the value set by the
            // caller. If the joining step is reached, it parses the same text again and reports
            // the error.
            try {
                TVIVoXmlDocument doc;
                doc.LoadFromXml(nfeText);
                const TVIVoXmlNode *inf = findDeep(doc.Root(), u"infNFe"_s);
                const QString id = inf ? inf->Attribute(u"Id"_s) : QString();
                // The Id is the key with "NFe" in front, so cutting three characters leaves the
                // bare key.
                if (id.startsWith(u"NFe"))
                    chNFe = id.mid(3);
            } catch (const EVIVoXmlException &) {
            }
        }
        if (chNFe.trimmed().isEmpty())
            alerta(u"XR01"_s, u"ID/NFE"_s, u"Numero da chave da NFe"_s, u"Nenhum valor informado"_s);

        QString prot;
        const bool reci = !PathRetConsReciNFe.isEmpty(), sit = !PathRetConsSitNFe.isEmpty();
        if (!reci && !sit) {
            if (!chNFe.isEmpty() || !nProt.isEmpty())
                prot = protocoloDosCampos();
            else
                alerta(u"XR06"_s, u"RECIBO/SITUAÇÃO"_s, u"RECIBO/SITUAÇÃO"_s, u"Arquivo não encontrado"_s);
        } else if (reci && !sit) {
            if (!QFile::exists(PathRetConsReciNFe)) {
                alerta(u"XR06"_s, u"PROTOCOLO"_s, u"PROTOCOLO"_s, u"Arquivo não encontrado"_s);
            } else {
                TVIVoXmlDocument reply;
                reply.LoadFromXml(readFile(PathRetConsReciNFe));
                // A reply can carry protocols for several documents, so the search goes on until
                // one has this key and a protocol number.
                for (const TVIVoXmlNode *p : findAllDeep(reply.Root(), u"protNFe"_s)) {
                    if (textOf(p, u"chNFe"_s) == chNFe)
                        nProt = textOf(p, u"nProt"_s);
                    if (!nProt.trimmed().isEmpty() && textOf(p, u"chNFe"_s) == chNFe) {
                        prot = p->OuterXml();
                        // Each protocol passed over has left an alert. When the match is the third
                        // one, two are waiting, and they would stop the joining step below.
                        m_alertas.clear();
                        break;
                    }
                    alerta(u"XR01"_s, u"PROTOCOLO/NFe"_s, u"Numero do protocolo"_s, u"Nenhum valor informado"_s);
                }
            }
        } else if (sit && !reci) {
            if (!QFile::exists(PathRetConsSitNFe)) {
                alerta(u"XR06"_s, u"SITUAÇÃO"_s, u"SITUAÇÃO"_s, u"Arquivo não encontrado"_s);
            } else {
                TVIVoXmlDocument reply;
                reply.LoadFromXml(readFile(PathRetConsSitNFe));
                const TVIVoXmlNode *r = reply.Root();
                const QString status = textOf(r, u"cStat"_s);
                const TVIVoXmlNode *s = findDeep(r, u"infProt"_s);
                // For these three statuses the date and protocol number come from infCanc, if the
                // reply has one; otherwise infProt remains the source.
                if (status == u"101" || status == u"151" || status == u"155")
                    if (const TVIVoXmlNode *c = findDeep(r, u"infCanc"_s))
                        s = c;
                // The source node matters: r gives the first element of that name in the whole
                // reply, while s limits the search to the chosen event.
                auto el = [&](const TVIVoXmlNode *from, const QString &tag) { return element(tag, textOf(from, tag)); };
                prot = u"<protNFe versao=\""_s + EscaparTextoXml(Versao) + u"\"><infProt Id=\"ID"_s +
                       EscaparTextoXml(textOf(s, u"nProt"_s)) + u"\">"_s + el(r, u"tpAmb"_s) + el(r, u"verAplic"_s) +
                       el(r, u"chNFe"_s) + el(s, u"dhRecbto"_s) + el(s, u"nProt"_s) + el(r, u"digVal"_s) +
                       el(r, u"cStat"_s) + el(r, u"xMotivo"_s) + el(r, u"cMsg"_s) + el(r, u"xMsg"_s) +
                       u"</infProt></protNFe>"_s;
            }
        }
        // Keeping the texts in the members means that a later call finds them and does not read
        // the files again.
        XML_NFe = nfeText;
        XML_prot = prot;
    }
    if (!m_alertas.isEmpty() || XML_NFe.isEmpty() || XML_prot.isEmpty())
        return m_alertas.isEmpty();

    // Composed as a tree from the two parsed texts: what is joined is exactly
    // one NFe element and one protNFe element, and only when the protocol
    // names that document's key.
    try {
        // The nodes found below point into these two documents, so both must stay alive until the
        // import is done.
        TVIVoXmlDocument nfeDoc, protDoc;
        nfeDoc.LoadFromXml(XML_NFe);
        protDoc.LoadFromXml(XML_prot);
        const TVIVoXmlNode *nfe = findDeep(nfeDoc.Root(), u"NFe"_s);
        const TVIVoXmlNode *prot = findDeep(protDoc.Root(), u"protNFe"_s);
        const TVIVoXmlNode *inf = nfe ? findDeep(nfe, u"infNFe"_s) : nullptr;
        // A count other than one is refused, since the key comparison covers a single infNFe.
        if (!nfe || !inf || findAllDeep(nfeDoc.Root(), u"infNFe"_s).size() != 1) {
            alerta(u"XR04"_s, u"NFE"_s, u"NFE"_s, u"Conteúdo inválido"_s);
            return false;
        }
        if (!prot) {
            alerta(u"XR06"_s, u"PROTOCOLO"_s, u"PROTOCOLO"_s, u"Conteúdo inválido"_s);
            return false;
        }
        const QString key = inf->Attribute(u"Id"_s).mid(3);
        const QString protKey = textOf(prot, u"chNFe"_s);
        // The empty test comes first because two missing keys would otherwise compare as equal.
        if (key.isEmpty() || protKey != key) {
            alerta(u"XR01"_s, u"chNFe"_s, u"Chave do protocolo diferente da chave da NF-e"_s, u"Conteúdo inválido"_s);
            return false;
        }
        TVIVoXmlDocument out(u"nfeProc"_s, QString::fromLatin1(NFeNamespace));
        // The protocol goes in as it came: empty elements stay open-close pairs.
        out.SaveOptions = TSaveOption::AsXML | TSaveOption::NoEmptyTags;
        // Falls back to the version attribute of infNFe when the caller has set none.
        out.Root()->SetAttribute(u"versao"_s, Versao.isEmpty() ? inf->Attribute(u"versao"_s) : Versao);
        out.Root()->ImportXml(nfe->OuterXml());
        out.Root()->ImportXml(prot->OuterXml());
        m_xml = QString::fromUtf8(out.XmlBytes()).trimmed();
        // Removes the line break after the XML declaration, so the root element follows it
        // directly.
        m_xml.replace(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"_s, u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"_s);
    } catch (const EVIVoXmlException &e) {
        // Catches a parse failure in either text, so a broken protocol is also reported under the
        // NFE tag.
        alerta(u"XR04"_s, u"NFE"_s, u"NFE"_s, e.message());
        return false;
    }
    return true;
}

} // namespace vx::nfe
