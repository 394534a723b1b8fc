/*
 * Checks a received invoice in stages and gathers the findings in one result: schema, signature,
 * signer, access key and protocol. The text overload only parses and hands over to the document
 * overload, which stops early when there is no NFe element or the schema fails. After that point a
 * failed stage adds a line to Problemas and leaves its flags false, while the key and protocol
 * stages still run. Later stages lean on earlier flags, so their order matters: the protocol
 * digest, for one, counts only once the signature has been verified.
 */
#include "fiscal/nfe/crypto/VerificadorNFe.h"

#include "core/util/TextFold.h"
#include "fiscal/dfe/Errors.h"
#include "fiscal/dfe/codes/ChaveAcesso.h"
#include "fiscal/dfe/crypto/AssinadorXml.h"
#include "fiscal/dfe/crypto/CadeiaICPBrasil.h"
#include "fiscal/dfe/crypto/ValidadorSchema.h"
#include "fiscal/dfe/xml/Signature.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfe/model/NFe.h"

#include <QDir>
#include <cmath>

namespace vx::nfe {

using namespace Qt::StringLiterals;

namespace {

const QString kNsNFe = u"http://www.portalfiscal.inf.br/nfe"_s;
const QString kNsDSig = QString::fromLatin1(XmlDSig::Namespace);

// Walks the tree depth first and appends each element whose local name matches, whatever its
// namespace. Ignoring the namespace makes the count stricter: an infNFe placed under a foreign
// namespace is still found. A null or non-element node ends its branch.
void coletar(const TVIVoXmlNode *n, const QString &local, std::vector<const TVIVoXmlNode *> &out)
{
    if (!n || n->NodeType() != TVIVoXmlNodeType::ntElement)
        return;
    if (n->LocalName() == local)
        out.push_back(n);
    for (const auto &c : n->Childrens())
        coletar(c.get(), local, out);
}

// Counts the attributes called Id, in upper or lower case, that hold this value in the subtree.
// Values are trimmed before the comparison, so `id` must come in trimmed too, as both callers do.
// Id="A1" on one element and ID=" A1 " on another give 2, which the callers treat as ambiguous.
int contarId(const TVIVoXmlNode *n, const QString &id)
{
    if (!n || n->NodeType() != TVIVoXmlNodeType::ntElement)
        return 0;
    int count = 0;
    for (const auto &a : n->Attributes())
        if (a.Name.compare(u"Id"_s, Qt::CaseInsensitive) == 0 && a.Content.trimmed() == id)
            ++count;
    for (const auto &c : n->Childrens())
        count += contarId(c.get(), id);
    return count;
}

// Schema first: the layout's schema over the document as it came (nfeProc
// with its protocol, or NFe alone). Nothing else runs on a document that
// fails it.
bool validarSchema(const TVIVoXmlDocument &doc, const TVIVoXmlNode *nfeNode, const TNFe &nfe,
                   const QString &pastaSchemas, QStringList &problemas)
{
    // Versao is a floating-point number, hence the tolerance instead of an equality test. A 3.10
    // document stops here with its version in the message.
    if (std::abs(nfe.infNFe.Versao - 4.0) > 1e-6) {
        problemas << u"Leiaute %1 sem schema publicado disponível; o documento não pode ser validado"_s.arg(
            QString::number(nfe.infNFe.Versao, 'f', 2));
        return false;
    }
    const TVIVoXmlNode *root = doc.Root();
    const bool proc = root->LocalName() == u"nfeProc" && root->NamespaceUri() == kNsNFe;
    const QString schema = QDir(pastaSchemas).filePath(proc ? u"procNFe_v4.00.xsd"_s : u"nfe_v4.00.xsd"_s);
    QList<ValidadorSchema::ErroSchema> erros;
    bool ok = false;
    try {
        // Null is passed when the root itself is what the chosen schema describes, NFe or nfeProc.
        // Under a procNFe root only the inner NFe is handed over, against nfe_v4.00.xsd.
        ok = ValidadorSchema::validarNo(doc.handle(), root == nfeNode || proc ? nullptr : nfeNode->handle(), schema,
                                        erros);
    } catch (const EVIVoException &e) {
        problemas << u"Documento não pôde ser validado: "_s + e.message();
        return false;
    }
    if (!ok) {
        QStringList lines;
        // At most five errors go into the message, however many the validator reports.
        for (const auto &e : erros.mid(0, 5))
            lines << e.texto();
        problemas << u"Documento fora do schema da NF-e: "_s + lines.join(u"; "_s);
    }
    return ok;
}

// The certificate a signature carries, as DER.
QByteArray certificadoDaAssinatura(const TVIVoXmlNode *sig)
{
    // The base64 text may be broken into lines: fromBase64 with its default options skips
    // characters outside the alphabet. Without a certificate the result is an empty array.
    TSignature s;
    LerSignature(sig, s);
    return QByteArray::fromBase64(s.X509Certificate.toLatin1());
}

// The form, then the signature over the element of `id`, then the signer's
// chain at `momento`. Each step runs only when the one before passed.
struct AssinaturaVerificada
{
    // All start false, so an early return from verificarAssinatura leaves the steps that did not
    // run marked as failed. `titular` is filled only once the signature is valid.
    bool forma = false, assinatura = false, cadeia = false;
    CadeiaICPBrasil::Resultado titular;
};

AssinaturaVerificada verificarAssinatura(const TVIVoXmlDocument &doc, const TVIVoXmlNode *sig, const QString &id,
                                         const QString &elemento, const QDateTime &momento,
                                         const QString &arquivoRaizes, const QString &quem, QStringList &problemas)
{
    AssinaturaVerificada r;
    // An empty string means that the form was accepted; otherwise the string is the problem to
    // report.
    const QString forma = AssinadorXml::verificarForma(sig->handle(), id);
    r.forma = forma.isEmpty();
    if (!r.forma) {
        problemas << quem + u": "_s + forma;
        return r;
    }
    const auto v = AssinadorXml::verificar(doc.handle(), sig->handle(), elemento);
    r.assinatura = v.valida;
    if (!v.valida) {
        problemas << quem + u": "_s + v.mensagem;
        return r;
    }
    r.titular = CadeiaICPBrasil::verificar(certificadoDaAssinatura(sig), momento, arquivoRaizes);
    r.cadeia = r.titular.valido;
    if (!r.cadeia)
        problemas << u"Certificado %1 não é confiável: %2"_s.arg(quem, r.titular.mensagem);
    return r;
}

} // namespace

TVerificacaoNFe VerificadorNFe::verificar(const QString &xml, const TNFe &nfe, const QString &pastaSchemas,
                                          const QString &arquivoRaizes)
{
    TVIVoXmlDocument doc;
    try {
        doc.LoadFromXml(xml, XmlParseLimits::documentoFiscal());
    } catch (const EVIVoException &e) {
        // A text that does not parse returns with every check false, so Valido() is false whatever
        // its argument.
        TVerificacaoNFe r;
        r.Problemas << e.message();
        return r;
    }
    return verificar(doc, nfe, pastaSchemas, arquivoRaizes);
}

TVerificacaoNFe VerificadorNFe::verificar(const TVIVoXmlDocument &doc, const TNFe &nfe, const QString &pastaSchemas,
                                          const QString &arquivoRaizes)
{
    TVerificacaoNFe r;
    const TVIVoXmlNode *root = doc.Root();
    const TVIVoXmlNode *nfeNode = nullptr;
    // The invoice is either the root or a child of the envelope in the envelope's own namespace.
    // The namespace test below then applies to both cases.
    if (root && root->LocalName() == u"NFe")
        nfeNode = root;
    else if (root && (root->LocalName() == u"nfeProc" || root->LocalName() == u"procNFe"))
        nfeNode = root->Childrens().FindNs(u"NFe"_s, root->NamespaceUri());
    if (!nfeNode || nfeNode->NamespaceUri() != kNsNFe) {
        r.Problemas << u"NFe não encontrada no XML"_s;
        return r;
    }

    // 1. The published schema; a document outside it goes no further.
    r.SchemaValido = validarSchema(doc, nfeNode, nfe, pastaSchemas, r.Problemas);
    if (!r.SchemaValido)
        return r;

    // 2. Exactly one infNFe, a signature in the authorities' form pointing
    //    at it, and nothing else carrying its Id.
    std::vector<const TVIVoXmlNode *> infs;
    // The search starts at the root, not at nfeNode, so a second infNFe anywhere in the envelope
    // is counted too.
    coletar(root, u"infNFe"_s, infs);
    r.UmInfNFe = infs.size() == 1;
    if (!r.UmInfNFe)
        r.Problemas << u"O documento tem %1 grupos infNFe; deve ter exatamente um"_s.arg(infs.size());
    const TVIVoXmlNode *inf = nfeNode->Childrens().FindNs(u"infNFe"_s, kNsNFe);
    const QString id = inf ? inf->Attribute(u"Id"_s).trimmed() : QString();
    const TVIVoXmlNode *sig = nfeNode->Childrens().FindNs(u"Signature"_s, kNsDSig);
    // The Id is the key with "NFe" in front, 47 characters for a key of 44. A missing Id gives an
    // empty key, which fails the digit check further down.
    const QString chave = id.startsWith(u"NFe") ? id.mid(3) : id;
    if (!sig) {
        r.Problemas << u"Documento sem assinatura digital"_s;
    } else if (r.UmInfNFe && !id.isEmpty()) {
        // Uniqueness is settled before the signature is verified: if two elements shared the Id, a
        // valid signature would not tell which of them it covers.
        r.ReferenciaCorreta = contarId(root, id) == 1;
        if (!r.ReferenciaCorreta)
            r.Problemas << u"A assinatura não se refere ao grupo infNFe deste documento: o Id %1 se repete"_s.arg(id);
        else {
            // 3. The signature, and who made it, at the moment of issue.
            const auto a = verificarAssinatura(doc, sig, id, u"infNFe"_s, nfe.Ide.dEmi, arquivoRaizes,
                                               u"do emitente"_s, r.Problemas);
            r.FormaAssinaturaValida = a.forma;
            r.AssinaturaValida = a.assinatura;
            r.AssinanteConfiavel = a.cadeia;
            if (a.cadeia) {
                const QString emitente = TextFold::digitsOnly(nfe.Emit.CNPJCPF);
                const TitularICPBrasil &t = a.titular.titular;
                // A company matches on the first 8 digits, so a certificate of 11222333000181 may
                // sign for a branch such as 11222333000262. A person must match on all 11 digits
                // of the CPF, and an issuer number of another length never matches.
                r.AssinanteEhEmitente = emitente.size() == 14
                                            ? t.cnpj.size() == 14 && t.cnpj.left(8) == emitente.left(8)
                                            : emitente.size() == 11 && t.cpf == emitente;
                if (!r.AssinanteEhEmitente)
                    r.Problemas << u"O documento não foi assinado pelo emitente: o certificado é de %1, o emitente é %2"_s.arg(
                        !t.cnpj.isEmpty() ? u"CNPJ "_s + t.cnpj : !t.cpf.isEmpty() ? u"CPF "_s + t.cpf : u"titular sem CNPJ ou CPF"_s,
                        emitente.isEmpty() ? u"sem CNPJ ou CPF"_s : emitente);
            }
        }
    }

    // 4. The key: its digit and its fields against the document.
    int dv = -1;
    // The conditions run from left to right, so the digit is calculated only for 44 numeric
    // characters. It is computed from the first 43 and compared with the last.
    r.DigitoChaveValido = chave.size() == 44 && ValidarNumeros(chave) && CalcularDigitoChaveAcesso(chave.left(43), dv) &&
                          dv == chave.right(1).toInt();
    if (!r.DigitoChaveValido)
        r.Problemas << u"Chave de acesso inválida: %1"_s.arg(chave);
    if (chave.size() == 44) {
        QStringList diff;
        const TIde &ide = nfe.Ide;
        if (ExtrairUFChaveAcesso(chave) != ide.cUF)
            diff << u"UF"_s;
        // Characters 2 to 5 hold year and month: May 2024 is expected as "2405". An invalid issue
        // date skips this comparison.
        if (ide.dEmi.isValid() && chave.mid(2, 4) != ide.dEmi.toString(u"yyMM"_s))
            diff << u"ano e mês de emissão"_s;
        // The key has 14 places for the issuer, so an 11-digit CPF is compared with three zeros in
        // front.
        const QString doc14 = nfe.Emit.CNPJCPF.rightJustified(14, u'0');
        if (chave.mid(6, 14) != doc14)
            diff << u"CNPJ/CPF do emitente"_s;
        if (chave.mid(20, 2).toInt() != ide.modelo)
            diff << u"modelo"_s;
        if (ExtrairSerieChaveAcesso(chave) != ide.serie)
            diff << u"série"_s;
        if (ExtrairNumeroChaveAcesso(chave) != ide.nNF)
            diff << u"número"_s;
        if (ExtrairTipoEmissaoChaveAcesso(chave) != TpEmisToStr(ide.tpEmis).toInt())
            diff << u"tipo de emissão"_s;
        // A negative cNF in the model is compared as zero.
        const int cnf = ide.cNF < 0 ? 0 : ide.cNF;
        if (ExtrairCodigoChaveAcesso(chave) != cnf)
            diff << u"código numérico"_s;
        if (ExtrairDigitoChaveAcesso(chave) != ide.cDV)
            diff << u"dígito verificador"_s;
        r.ChaveConfereDocumento = diff.isEmpty();
        if (!diff.isEmpty())
            r.Problemas << u"A chave de acesso não confere com o documento: "_s + diff.join(u", "_s);
    }

    // 5. The protocol, when there is one, is this document's: its key and
    //    the digest of the verified signature, and the authority's own
    //    signature over infProt when it carries one.
    const TProcNFe &p = nfe.procNFe;
    r.ProtocoloPresente = !p.chNFe.isEmpty() || !p.nProt.isEmpty();
    if (r.ProtocoloPresente) {
        QStringList diff;
        if (p.chNFe != chave)
            diff << u"chave"_s;
        // Without a verified signature DigestValue proves nothing about the content, so the digest
        // is reported as differing even when the two texts are equal.
        if (!r.AssinaturaValida || p.digVal != nfe.signature.DigestValue)
            diff << u"digVal"_s;
        r.ProtocoloConfere = diff.isEmpty();
        if (!diff.isEmpty())
            r.Problemas << u"O protocolo de autorização não pertence a este documento ("_s + diff.join(u", "_s) + u')';
        const TVIVoXmlNode *prot = root->Childrens().FindNs(u"protNFe"_s, root->NamespaceUri());
        const TVIVoXmlNode *protSig = prot ? prot->Childrens().FindNs(u"Signature"_s, kNsDSig) : nullptr;
        // Set before the signature is checked: from here on Valido() also requires
        // AssinaturaProtocoloValida, which stays false if infProt has no unique Id or a step of
        // the verification fails.
        r.ProtocoloAssinado = protSig != nullptr;
        if (protSig) {
            const TVIVoXmlNode *infProt = prot->Childrens().FindNs(u"infProt"_s, root->NamespaceUri());
            const QString protId = infProt ? infProt->Attribute(u"Id"_s).trimmed() : QString();
            if (protId.isEmpty() || contarId(root, protId) != 1) {
                r.Problemas << u"A assinatura do protocolo não se refere ao seu grupo infProt"_s;
            } else {
                // The authority's certificate is judged at the time of receipt, dhRecbto, not at
                // the issue date used for the issuer.
                const auto a = verificarAssinatura(doc, protSig, protId, u"infProt"_s, p.dhRecbto, arquivoRaizes,
                                                   u"da autoridade fiscal no protocolo"_s, r.Problemas);
                r.AssinaturaProtocoloValida = a.forma && a.assinatura && a.cadeia;
            }
        }
    }
    return r;
}

} // namespace vx::nfe
