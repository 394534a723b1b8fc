/*
 * Signs the tree that the NF-e writer built and keeps the model's signature in step with the one
 * in the tree. Assinar generates and then signs, while AssinarGerado needs a document that the
 * writer has already generated. InserirInfNFeSupl edits the same tree afterwards, and Xml turns it
 * into the bytes to store, which Validar can check against the schema. State lives in the writer
 * passed in, so the order of calls on that writer matters.
 */
#include "fiscal/nfe/xml/NFeAssinatura.h"

#include "fiscal/dfe/crypto/AssinadorXml.h"
#include "fiscal/dfe/crypto/ValidadorSchema.h"
#include "fiscal/dfe/xml/Signature.h"
#include "fiscal/nfe/codes/NFeErrors.h"
#include "fiscal/nfe/model/NFe.h"
#include "fiscal/nfe/xml/NFeXmlWriter.h"

#include <QDir>

namespace vx::nfe {

using namespace Qt::StringLiterals;

namespace {

// The NFe element, at the root or inside nfeProc; null when there is none.
TVIVoXmlNode *grupoNFe(const TVIVoXmlDocument &doc)
{
    TVIVoXmlNode *root = doc.Root();
    if (root && root->LocalName() == u"nfeProc")
        root = root->Childrens().FindAnyNs(u"NFe"_s);
    // A root of any other name, or an nfeProc without NFe, ends as null here. RemoverAssinatura
    // takes that as nothing to do, while elementoNFe turns it into an exception.
    return root && root->LocalName() == u"NFe" ? root : nullptr;
}

TVIVoXmlNode *elementoNFe(const TVIVoXmlDocument &doc)
{
    TVIVoXmlNode *nfe = grupoNFe(doc);
    if (!nfe)
        throw EVIVoNFeException(u"Documento sem o elemento NFe: gere o XML antes de assinar."_s);
    return nfe;
}

} // namespace

void TNFeAssinatura::Assinar(TNFeXmlWriter &writer, const CertificadoA1 &certificado, bool ignorarAlertas)
{
    // A signature left from an earlier run must not be written again.
    writer.NFe().signature.Clear();
    writer.GerarXml();
    AssinarGerado(writer, certificado, ignorarAlertas);
}

QString TNFeAssinatura::MensagemDosAlertas(int modelo, const QStringList &alertas)
{
    return u"A %1 não foi assinada porque há alertas de validação:\n"_s.arg(modelo == 65 ? u"NFC-e"_s : u"NF-e"_s) +
           alertas.join(u'\n');
}

void TNFeAssinatura::AssinarGerado(TNFeXmlWriter &writer, const CertificadoA1 &certificado, bool ignorarAlertas)
{
    // Tested before the tree is changed, so a refusal leaves the document just as the writer
    // generated it.
    if (!writer.ListaDeAlertas().isEmpty() && !ignorarAlertas)
        throw EVIVoNFeException(MensagemDosAlertas(writer.NFe().Ide.modelo, writer.ListaDeAlertas()));
    TVIVoXmlDocument &doc = writer.Document();
    TVIVoXmlNode *nfeNode = elementoNFe(doc);
    TVIVoXmlNode *inf = nfeNode->Childrens().FindAnyNs(u"infNFe"_s);
    if (!inf)
        throw EVIVoNFeException(u"Documento sem o grupo infNFe."_s);
    // Must come before signing, or the NFe element would end up with the old Signature beside the
    // new one. It also empties the model's signature, which LerSignature then fills from the new
    // node.
    RemoverAssinatura(writer);
    TVIVoXmlNode *signature = AssinadorXml::assinar(doc, inf, nfeNode, certificado);
    LerSignature(signature, writer.NFe().signature);
}

void TNFeAssinatura::RemoverAssinatura(TNFeXmlWriter &writer)
{
    writer.NFe().signature.Clear();
    TVIVoXmlNode *nfe = grupoNFe(writer.Document());
    if (!nfe)
        return;
    // The search gives one match at a time, so it is repeated until none is left.
    while (TVIVoXmlNode *old = nfe->Childrens().FindAnyNs(u"Signature"_s))
        nfe->Childrens().Remove(old);
}

void TNFeAssinatura::InserirInfNFeSupl(TNFeXmlWriter &writer)
{
    const TNFe &nfe = writer.NFe();
    TVIVoXmlDocument &doc = writer.Document();
    TVIVoXmlNode *nfeNode = elementoNFe(doc);
    // Removed before the QR-code test, so an empty qrCode leaves the document without the group,
    // even if an earlier call had put one in.
    if (TVIVoXmlNode *old = nfeNode->Childrens().FindAnyNs(u"infNFeSupl"_s))
        nfeNode->Childrens().Remove(old);
    if (nfe.infNFeSupl.qrCode.isEmpty())
        return;
    auto supl = doc.CreateElement(u"infNFeSupl"_s);
    TVIVoXmlNode *qr = supl->AddChild(u"qrCode"_s);
    // A QR-code text of the current versions is a plain URL; anything else
    // goes in a CDATA section, as the layout expects.
    if (nfe.infNFeSupl.qrCode.contains(u"?p="))
        qr->setText(nfe.infNFeSupl.qrCode);
    else
        qr->setContent(u"<![CDATA["_s + nfe.infNFeSupl.qrCode + u"]]>"_s);
    supl->AddChild(u"urlChave"_s)->setText(nfe.infNFeSupl.urlChave);
    TVIVoXmlNode *sig = nfeNode->Childrens().FindAnyNs(u"Signature"_s);
    // The new node's ownership moves into the tree on either path. Without a Signature the group
    // becomes the last child, and signing has to place its element after it.
    if (sig)
        nfeNode->InsertBefore(std::move(supl), sig);
    else
        nfeNode->AppendChild(std::move(supl));
}

QByteArray TNFeAssinatura::Xml(TNFeXmlWriter &writer)
{
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + writer.Document().XmlBytes();
}

bool TNFeAssinatura::Validar(const QByteArray &xml, const QString &pastaSchemas, QString &mensagem)
{
    return ValidadorSchema::validarTexto(xml, QDir(pastaSchemas).filePath(u"nfe_v4.00.xsd"_s), mensagem);
}

} // namespace vx::nfe
