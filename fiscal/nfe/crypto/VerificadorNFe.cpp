#include "fiscal/nfe/crypto/VerificadorNFe.h"

#include "fiscal/dfe/Errors.h"
#include "fiscal/dfe/codes/ChaveAcesso.h"
#include "fiscal/dfe/crypto/AssinadorXml.h"
#include "fiscal/dfe/crypto/ValidadorSchema.h"
#include "fiscal/dfe/xml/XmlDocument.h"
#include "fiscal/nfe/model/NFe.h"

#include <QDir>
#include <cmath>

namespace vx::nfe {

using namespace Qt::StringLiterals;

namespace {

void coletar(const TVIVoXmlNode *n, const QString &local, std::vector<const TVIVoXmlNode *> &out)
{
    if (!n || n->NodeType() != TVIVoXmlNodeType::ntElement)
        return;
    if (n->LocalName() == local)
        out.push_back(n);
    for (const auto &c : n->Childrens())
        coletar(c.get(), local, out);
}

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

const TVIVoXmlNode *elementoNFe(const TVIVoXmlNode *root)
{
    if (!root)
        return nullptr;
    if (root->LocalName() == u"NFe")
        return root;
    if (root->LocalName() == u"nfeProc" || root->LocalName() == u"procNFe")
        return root->Childrens().FindAnyNs(u"NFe"_s);
    return nullptr;
}

} // namespace

TVerificacaoNFe VerificadorNFe::verificar(const QString &xml, const TNFe &nfe, const QString &pastaSchemas)
{
    TVerificacaoNFe r;
    TVIVoXmlDocument doc;
    try {
        doc.LoadFromXml(xml);
    } catch (const EVIVoException &e) {
        r.Problemas << u"XML mal formado: "_s + e.message();
        return r;
    }
    const TVIVoXmlNode *nfeNode = elementoNFe(doc.Root());
    if (!nfeNode) {
        r.Problemas << u"NFe não encontrada no XML"_s;
        return r;
    }

    // 1. The published schema, over the NFe element alone.
    {
        const QString schema = QDir(pastaSchemas).filePath(u"nfe_v4.00.xsd"_s);
        if (std::abs(nfe.infNFe.Versao - 4.0) > 1e-6) {
            r.Problemas << u"Leiaute %1 sem schema publicado disponível; o documento não pode ser validado"_s.arg(
                               QString::number(nfe.infNFe.Versao, 'f', 2));
        } else {
            const QString grupo = ExtrairGrupoDFe(xml, u"NFe"_s, u"http://www.portalfiscal.inf.br/nfe"_s);
            QString msg;
            r.SchemaValido = ValidadorSchema::validarTexto(grupo.toUtf8(), schema, msg);
            if (!r.SchemaValido)
                r.Problemas << u"Documento fora do schema: "_s + msg.trimmed();
        }
    }

    // 2. Exactly one infNFe, and the signature points at it.
    std::vector<const TVIVoXmlNode *> infs;
    coletar(doc.Root(), u"infNFe"_s, infs);
    r.UmInfNFe = infs.size() == 1;
    if (!r.UmInfNFe)
        r.Problemas << u"O documento tem %1 grupos infNFe; deve ter exatamente um"_s.arg(infs.size());
    const TVIVoXmlNode *inf = nfeNode->Childrens().FindAnyNs(u"infNFe"_s);
    const QString id = inf ? inf->Attribute(u"Id"_s).trimmed() : QString();
    const TVIVoXmlNode *sig = nfeNode->Childrens().FindAnyNs(u"Signature"_s);
    if (!sig) {
        r.Problemas << u"Documento sem assinatura digital"_s;
    } else {
        const TVIVoXmlNode *si = sig->Childrens().FindAnyNs(u"SignedInfo"_s);
        const auto refs = si ? si->Childrens().FindAllAnyNs(u"Reference"_s) : std::vector<TVIVoXmlNode *>{};
        const QString uri = refs.size() == 1 ? refs.front()->Attribute(u"URI"_s).trimmed() : QString();
        r.ReferenciaCorreta = r.UmInfNFe && !id.isEmpty() && refs.size() == 1 && uri == u'#' + id &&
                              contarId(doc.Root(), id) == 1;
        if (!r.ReferenciaCorreta)
            r.Problemas << u"A assinatura não se refere ao grupo infNFe deste documento"_s;
        else {
            const auto v = AssinadorXml::verificar(doc.handle(), sig->handle(), u"infNFe"_s);
            r.AssinaturaValida = v.valida;
            if (!v.valida)
                r.Problemas << v.mensagem;
        }
    }

    // 3. The key: its digit and its fields against the document.
    const QString chave = id.startsWith(u"NFe") ? id.mid(3) : id;
    int dv = -1;
    r.DigitoChaveValido = chave.size() == 44 && ValidarNumeros(chave) && CalcularDigitoChaveAcesso(chave.left(43), dv) &&
                          dv == chave.right(1).toInt();
    if (!r.DigitoChaveValido)
        r.Problemas << u"Chave de acesso inválida: %1"_s.arg(chave);
    if (chave.size() == 44) {
        QStringList diff;
        const TIde &ide = nfe.Ide;
        if (ExtrairUFChaveAcesso(chave) != ide.cUF)
            diff << u"UF"_s;
        if (ide.dEmi.isValid() && chave.mid(2, 4) != ide.dEmi.toString(u"yyMM"_s))
            diff << u"ano e mês de emissão"_s;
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
        const int cnf = ide.cNF < 0 ? 0 : ide.cNF;
        if (ExtrairCodigoChaveAcesso(chave) != cnf)
            diff << u"código numérico"_s;
        if (ExtrairDigitoChaveAcesso(chave) != ide.cDV)
            diff << u"dígito verificador"_s;
        r.ChaveConfereDocumento = diff.isEmpty();
        if (!diff.isEmpty())
            r.Problemas << u"A chave de acesso não confere com o documento: "_s + diff.join(u", "_s);
    }

    // 4. The protocol, when there is one, is this document's.
    const TProcNFe &p = nfe.procNFe;
    r.ProtocoloPresente = !p.chNFe.isEmpty() || !p.nProt.isEmpty();
    if (r.ProtocoloPresente) {
        QStringList diff;
        if (p.chNFe != chave)
            diff << u"chave"_s;
        if (p.digVal != nfe.signature.DigestValue)
            diff << u"digVal"_s;
        r.ProtocoloConfere = diff.isEmpty();
        if (!diff.isEmpty())
            r.Problemas << u"O protocolo de autorização não pertence a este documento ("_s + diff.join(u", "_s) + u')';
    }
    return r;
}

} // namespace vx::nfe
