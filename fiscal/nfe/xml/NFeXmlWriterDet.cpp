/*
 * Builds the det element of one invoice item: its prod group with the product-specific subgroups,
 * the imposto subtree from GerarImposto, and the optional return, remark and referenced-document
 * groups. GerarDet drives the work, and GerarProd calls the group methods in the order their tags
 * must appear, because the NF-e schema defines these groups as sequences. Methods returning a
 * NodePtr hand over one element, or nullptr when a conditional group does not apply; the void ones
 * append their elements straight to the parent they receive. Broken rules are reported through
 * alerta and limite while generation carries on.
 */
#include "fiscal/nfe/xml/NFeXmlWriter.h"

#include "fiscal/dfe/codes/ChaveAcesso.h"
#include "fiscal/dfe/codes/DocumentChecks.h"
#include "fiscal/dfe/xml/Signature.h"
#include "fiscal/nfe/model/NFe.h"
#include "fiscal/nfe/xml/NFeXmlWriter_p.h"
#include "fiscal/nfe/model/ProcNFe.h"

namespace vx::nfe {

using namespace Qt::StringLiterals;
using namespace escrita;

// Takes the position in the Det collection, not the item number. The raw pointer p only observes
// the element; node owns it until it is returned, and each appended child then belongs to the
// tree.
TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarDet(int i)
{
    TDetCollectionItem &det = m_nfe.Det.Items(i);
    NodePtr node = CriarElemento(u"det"_s);
    Node *p = node.get();
    // The attribute comes from the model's own nItem, not from i, so the caller must have numbered
    // the items before generation.
    p->SetAttribute(u"nItem"_s, QString::number(det.Prod.nItem));
    p->AppendChild(GerarProd(i));
    p->AppendChild(GerarImposto(i));
    // A positive pDevol alone opens this group. A vIPIDevol of 12.50 with pDevol at zero is not
    // written, while a positive pDevol writes vIPIDevol as a required field even when it is zero.
    if (pos(det.pDevol)) {
        Node *dev = p->AppendChild(CriarElemento(u"impostoDevol"_s));
        campo(dev, T::tcDe2, u"U51"_s, u"pDevol"_s, 1, 5, 1, cv(det.pDevol), u"Percentual da Mercadoria Devolvida"_s);
        Node *ipi = dev->AppendChild(CriarElemento(u"IPI"_s));
        campo(ipi, T::tcDe2, u"U61"_s, u"vIPIDevol"_s, 1, 15, 1, cv(det.vIPIDevol), u"Valor do IPI Devolvido"_s);
    }
    campo(p, T::tcStr, u"V01"_s, u"infAdProd"_s, 1, 500, 0, det.infAdProd, u"Informações adicionais do Produto"_s);
    // The wrapper is created only when at least one remark has text, so an empty obsItem never
    // reaches the XML. The text decides, not the name: an xCampo without xTexto writes nothing.
    if (!det.obsCont.xTexto.isEmpty() || !det.obsFisco.xTexto.isEmpty()) {
        Node *obs = p->AppendChild(CriarElemento(u"obsItem"_s));
        if (!det.obsCont.xTexto.isEmpty())
            GerarObs(obs, u"obsCont"_s, det.obsCont.xCampo, det.obsCont.xTexto, u"VA03"_s, u"VA04"_s);
        if (!det.obsFisco.xTexto.isEmpty())
            GerarObs(obs, u"obsFisco"_s, det.obsFisco.xCampo, det.obsFisco.xTexto, u"VA06"_s, u"VA07"_s);
    }
    campo(p, T::tcDe2, u"V01"_s, u"vItem"_s, 1, 15, 0, cv(det.vItem), u"Valor total do Item"_s);
    // A blank key leaves out the whole group, including its nItem, so an item number given without
    // a key is dropped.
    if (!det.DFeReferenciado.chaveAcesso.trimmed().isEmpty()) {
        Node *ref = p->AppendChild(CriarElemento(u"DFeReferenciado"_s));
        const QString desc = u"Chave de acesso do DF-e referenciado"_s;
        campo(ref, T::tcStr, u"VB02"_s, u"chaveAcesso"_s, 44, 44, 1, det.DFeReferenciado.chaveAcesso, desc);
        // The call above checks only the 44-character length. This check looks at the key itself,
        // so 44 characters that do not form a valid access key still raise an alert.
        if (!ValidarChave(det.DFeReferenciado.chaveAcesso))
            alerta(u"VB02"_s, u"chaveAcesso"_s, desc, kInvalido());
        campo(ref, T::tcInt, u"VB03"_s, u"nItem"_s, 1, 3, 0, det.DFeReferenciado.nItem, u"Numero do item"_s);
    }
    return node;
}

// Shared by obsCont and obsFisco, which differ only in the tag and in the field ids used in
// alerts. The caller tests that xTexto is filled before calling.
void TNFeXmlWriter::GerarObs(Node *parent, const QString &tag, const QString &xCampo, const QString &xTexto,
                             const QString &idCampo, const QString &idTexto)
{
    Node *o = parent->AppendChild(CriarElemento(tag));
    // xCampo is an XML attribute, so it does not pass through campo and gets none of its length
    // checks. The two tests below do that by hand on the trimmed name, while the attribute keeps
    // the text as given. A name of 21 characters is therefore written and also raises an alert.
    o->SetAttribute(u"xCampo"_s, xCampo);
    if (xCampo.trimmed().size() > 20)
        alerta(idCampo, u"xCampo"_s, u"Identificação do Campo"_s, u"Tamanho maior que o máximo permitido"_s);
    if (xCampo.trimmed().isEmpty())
        alerta(idCampo, u"xCampo"_s, u"Identificação do Campo"_s, kNenhum());
    campo(o, T::tcStr, idTexto, u"xTexto"_s, 1, 60, 1, xTexto, u"Conteúdo do Campo"_s);
}

// Fills in a few model fields first, then writes the prod children in layout order. The group
// calls in the middle append at their point of call, so moving one moves its tags in the XML.
TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarProd(int i)
{
    TDetCollectionItem &det = m_nfe.Det.Items(i);
    // Deliberately a non-const reference: the replacements below are stored in the model and
    // remain there after the XML is built. They must come before the campo calls that read the
    // same fields.
    TProd &pr = det.Prod;
    // Blank barcodes became "SEM GTIN" for documents issued after 1 December 2018.
    if (m_nfe.Ide.dEmi.date() > QDate(2018, 12, 1)) {
        if (pr.cEAN.trimmed().isEmpty())
            pr.cEAN = u"SEM GTIN"_s;
        if (pr.cEANTrib.trimmed().isEmpty())
            pr.cEANTrib = u"SEM GTIN"_s;
    }
    // Applies to the item numbered 1 of a model 65 document in the homologation environment; other
    // items keep their description. The replacement overwrites xProd in the model, so the earlier
    // text is gone after this call.
    if (pr.nItem == 1 && m_nfe.Ide.tpAmb == TVIVoTipoAmbiente::taHomologacao && m_nfe.Ide.modelo == 65)
        pr.xProd = u"NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL"_s;

    NodePtr node = CriarElemento(u"prod"_s);
    Node *p = node.get();
    campo(p, T::tcStr, u"I02"_s, u"cProd"_s, 1, 60, 1, pr.cProd, u"Código do produto ou serviço"_s);
    campo(p, T::tcStr, u"I03"_s, u"cEAN"_s, 0, 14, 1, pr.cEAN, u"Código de Barra do Item"_s);
    // The placeholder is not a barcode and would not pass a GTIN check, so it is skipped, as is an
    // empty code. ValidarDocumento returns the error text, and an empty result means the code is
    // valid.
    if (!pr.cEAN.isEmpty() && pr.cEAN != u"SEM GTIN") {
        const QString erro = ValidarDocumento(TipoDocumento::GTIN, pr.cEAN);
        if (!erro.isEmpty())
            alerta(u"I03"_s, u"cEAN"_s, u"Código de Barra do Item"_s, erro);
    }
    campo(p, T::tcStr, u"I03a"_s, u"cBarra"_s, 3, 30, 0, pr.cBarra, u"Código de Barras próprio ou de terceiros"_s);
    campo(p, T::tcStr, u"I04"_s, u"xProd"_s, 1, 120, 1, pr.xProd, u"Descrição do Produto ou Serviço"_s);
    campo(p, T::tcStr, u"I05"_s, u"NCM"_s, 2, 8, 1, pr.NCM, u"Código NCM"_s);
    // Each entry is written and checked on its own, and the limit is tested once after the loop.
    // With 9 entries, 9 NVE tags are written and limite then receives 9 against a maximum of 8.
    for (int k = 0; k < pr.NVE.Count(); ++k) {
        const QString &nve = pr.NVE.Items(k).NVE;
        campo(p, T::tcStr, u"I05a"_s, u"NVE"_s, 6, 6, 0, nve, u"Nomenclatura de Valor Aduaneiro e Estatística"_s);
        if (!ValidarNVE(nve))
            alerta(u"I05a"_s, u"NVE"_s, u"Nomenclatura de Valor Aduaneiro e Estatística"_s, kInvalido());
    }
    limite(pr.NVE.Count(), 8, u"I05a"_s, u"NVE"_s, u"Numero do item"_s);
    // Stripping everything but digits lets a formatted code through: "01.001.00" becomes
    // "0100100", the 7 characters the field requires.
    const QString cest = digitsOf(pr.CEST);
    // indEscala and CNPJFab depend on CEST. Without CEST digits they are left out even when the
    // model has them filled.
    if (!cest.isEmpty()) {
        campo(p, T::tcStr, u"I05c"_s, u"CEST"_s, 7, 7, 1, cest, u"Código Identificador da Substitução Tributária"_s);
        campo(p, T::tcStr, u"I05d"_s, u"indEscala"_s, 1, 1, 0, indEscalaToStr(pr.indEscala),
              u"Indicador de Escala de Produção"_s);
        campo(p, T::tcStr, u"I05e"_s, u"CNPJFab"_s, 14, 14, 0, pr.CNPJFab, u"CNPJ do Fabricante da Mercadoria"_s);
    }
    campo(p, T::tcStr, u"I05f"_s, u"cBenef"_s, 8, 10, 0, pr.cBenef,
          u"Código de Benefício Fiscal na UF aplicado ao item"_s);
    for (int k = 0; k < pr.CredPresumido.Count(); ++k) {
        const TCredPresumidoCollectionItem &c = pr.CredPresumido.Items(k);
        Node *g = p->AppendChild(CriarElemento(u"gCred"_s));
        campo(g, T::tcStr, u"I05h"_s, u"cCredPresumido"_s, 8, 10, 1, c.cCredPresumido,
              u"Código de Benefício Fiscal de Crédito Presumido na UF aplicado ao item"_s);
        taxa(g, u"I05i"_s, u"pCredPresumido"_s, 1, dv(c.pCredPresumido), u"Percentual do Crédito Presumido"_s);
        campo(g, T::tcDe2, u"I05j"_s, u"vCredPresumido"_s, 1, 15, 1, dv(c.vCredPresumido),
              u"Valor do Crédito Presumido"_s);
    }
    limite(pr.CredPresumido.Count(), 4, u"I05g"_s, u"gCred"_s, u"Quantidade de Documento Fiscal"_s);
    campo(p, T::tcStr, u"I06"_s, u"tpCredPresIBSZFM"_s, 1, 1, 0, tpCredPresIBSZFMToStr(pr.tpCredPresIBSZFM),
          u"Classificação de acordo com o art. 450, § 1º, da LC 214/25 para o cálculo do crédito presumido na ZFM"_s);
    campo(p, T::tcStr, u"I06"_s, u"EXTIPI"_s, 2, 3, 0, pr.EXTIPI, u"EX_TIPI"_s);
    // The code is reduced to digits before the length check, so "5.102" is written as "5102".
    campo(p, T::tcEsp, u"I08"_s, u"CFOP"_s, 4, 4, 1, digitsOf(pr.CFOP), u"CFOP"_s);
    campo(p, T::tcStr, u"I09"_s, u"uCom"_s, 1, 6, 1, pr.uCom, u"Unidade Comercial"_s);
    campo(p, T::tcDe4, u"I10"_s, u"qCom"_s, 0, 15, 1, cv(pr.qCom), u"Quantidade Comercial"_s);
    // The unit price takes its format from a member instead of a fixed type, and vUnTrib below
    // uses the same one, so both prices always share the same number of decimals. The member
    // starts as tcDe10.
    campo(p, FormatoValor10ou4, u"I10a"_s, u"vUnCom"_s, 0, 21, 1, dv(pr.vUnCom),
          u"Valor Unitário de Comercialização"_s);
    campo(p, T::tcDe2, u"I11"_s, u"vProd"_s, 0, 15, 1, cv(pr.vProd), u"Valor Total Bruto dos Produtos ou Serviços"_s);
    campo(p, T::tcStr, u"I12"_s, u"cEANTrib"_s, 0, 14, 1, pr.cEANTrib, u"Código de Barra do Item Tributação"_s);
    if (!pr.cEANTrib.isEmpty() && pr.cEANTrib != u"SEM GTIN") {
        const QString erro = ValidarDocumento(TipoDocumento::GTIN, pr.cEANTrib);
        if (!erro.isEmpty())
            alerta(u"I12"_s, u"cEANTrib"_s, u"Código de Barra do Item Tributação"_s, erro);
    }
    campo(p, T::tcStr, u"I12a"_s, u"cBarraTrib"_s, 3, 30, 0, pr.cBarraTrib,
          u"Código de Barras próprio ou de terceiros (Tributação)"_s);
    campo(p, T::tcStr, u"I13"_s, u"uTrib"_s, 1, 6, 1, pr.uTrib, u"Unidade Tributável"_s);
    campo(p, T::tcDe4, u"I14"_s, u"qTrib"_s, 0, 15, 1, cv(pr.qTrib), u"Quantidade Tributável"_s);
    campo(p, FormatoValor10ou4, u"I14a"_s, u"vUnTrib"_s, 0, 21, 1, dv(pr.vUnTrib), u"Valor unitário de Tributação"_s);
    campo(p, T::tcDe2, u"I15"_s, u"vFrete"_s, 0, 15, 0, cv(pr.vFrete), u"Valor Total do Frete"_s);
    campo(p, T::tcDe2, u"I16"_s, u"vSeg"_s, 0, 15, 0, cv(pr.vSeg), u"Valor Total do Seguro"_s);
    campo(p, T::tcDe2, u"I17"_s, u"vDesc"_s, 0, 15, 0, cv(pr.vDesc), u"Valor do desconto"_s);
    campo(p, T::tcDe2, u"I17a"_s, u"vOutro"_s, 0, 15, 0, cv(pr.vOutro), u"Outras Despesas Acessórias"_s);
    campo(p, T::tcStr, u"I17b"_s, u"indTot"_s, 1, 1, 1, indTotToStr(pr.IndTot), u"Indicador de soma no total da NFe"_s);
    // The tag is written only for an explicit yes. Any other state of the indicator leaves it out
    // instead of writing a "no".
    if (pr.indBemMovelUsado == TIndicadorEx::tieSim)
        campo(p, T::tcStr, u"I17c"_s, u"indBemMovelUsado"_s, 1, 1, 1, IndicadorExToStr(pr.indBemMovelUsado),
              u"Indicador de fornecimento de bem móvel usado"_s);
    // DI and detExport must sit between the total indicators and xPed, so both calls belong
    // exactly here.
    GerarDI(p, i);
    GerarDetExport(p, i);
    campo(p, T::tcStr, u"I30"_s, u"xPed"_s, 1, 15, 0, pr.xPed, u"Pedido"_s);
    campo(p, T::tcStr, u"I31"_s, u"nItemPed"_s, 1, 6, 0, digitsOf(pr.nItemPed),
          u"Item do Pedido de Compra da DI – adição"_s);
    campo(p, T::tcStr, u"I70"_s, u"nFCI"_s, 36, 36, 0, pr.nFCI, u"Número de Controle da FCI"_s);
    GerarRastro(p, i);

    // The specific-product groups form one choice in the layout.
    const int especificos = (pr.veicProd.chassi.trimmed().isEmpty() ? 0 : 1) + (pr.med.Count() > 0 ? 1 : 0) +
                            (pr.arma.Count() > 0 ? 1 : 0) + (pr.comb.cProdANP >= 1 ? 1 : 0) +
                            (pr.nRECOPI.trimmed().isEmpty() ? 0 : 1);
    // Each group counts once, however many entries it has: a filled chassi plus three med entries
    // gives 2 and raises the alert. The groups are still written below. The conditions here must
    // stay in step with those used by GerarVeicProd, GerarMed, GerarArma and GerarComb, or the
    // count will not match the output.
    if (especificos > 1)
        alerta(u"J01"_s, u"prod"_s, u"Grupo de produto específico"_s,
               u"Informe apenas um dos grupos veicProd, med, arma, comb ou nRECOPI"_s);
    // For most goods this returns nullptr, as does GerarComb below, so AppendChild has to accept a
    // null child.
    p->AppendChild(GerarVeicProd(i));
    GerarMed(p, i);
    GerarArma(p, i);
    p->AppendChild(GerarComb(i));
    campo(p, T::tcStr, u"L109"_s, u"nRECOPI"_s, 20, 20, 0, pr.nRECOPI, u"Número do RECOPI"_s);
    // The number is optional, so the validity check runs only when something was entered; without
    // the blank test, ordinary items would be checked too.
    if (!pr.nRECOPI.trimmed().isEmpty() && !ValidarRECOPI(pr.nRECOPI))
        alerta(u"L109"_s, u"nRECOPI"_s, u"Número do RECOPI"_s, kInvalido());
    return node;
}

// Appends one DI element per import declaration, each with its own adi children. An item without
// declarations adds nothing.
void TNFeXmlWriter::GerarDI(Node *prod, int i)
{
    const TProd &pr = m_nfe.Det.Items(i).Prod;
    for (int k = 0; k < pr.DI.Count(); ++k) {
        const TDICollectionItem &di = pr.DI.Items(k);
        Node *g = prod->AppendChild(CriarElemento(u"DI"_s));
        campo(g, T::tcStr, u"I19"_s, u"nDI"_s, 1, 15, 1, di.nDi, u"Numero do Documento de Importação DI/DSI/DA"_s);
        campo(g, T::tcDat, u"I20"_s, u"dDI"_s, 10, 10, 1, di.dDi, u"Data de registro da DI/DSI/DA"_s);
        campo(g, T::tcStr, u"I21"_s, u"xLocDesemb"_s, 1, 60, 1, di.xLocDesemb, u"Local de Desembaraço"_s);
        campo(g, T::tcStr, u"I22"_s, u"UFDesemb"_s, 2, 2, 1, di.UFDesemb,
              u"Sigla da UF onde ocorreu o Desembaraço Aduaneiro"_s);
        // UFDesemb is required, so it is checked without a blank test. UFTerceiro below is
        // optional and is checked only when filled.
        if (!ValidarUF(di.UFDesemb))
            alerta(u"I22"_s, u"UFDesemb"_s, u"Sigla da UF onde ocorreu o Desembaraço Aduaneiro"_s, kInvalido());
        campo(g, T::tcDat, u"I23"_s, u"dDesemb"_s, 10, 10, 1, di.dDesemb, u"Data do Desembaraço Aduaneiro"_s);
        campo(g, T::tcStr, u"I23a"_s, u"tpViaTransp"_s, 2, 2, 1, TipoViaTranspToStr(di.tpViaTransp),
              u"Via de Transporte Internacional"_s);
        // The occurrence argument depends on the transport route: vAFRMM is required for sea
        // transport, so a zero amount is still a required field there, and optional for every
        // other route.
        campo(g, T::tcDe2, u"I23b"_s, u"vAFRMM"_s, 0, 15, di.tpViaTransp == TpcnTipoViaTransp::tvMaritima ? 1 : 0,
              cv(di.vAFRMM), u"Valor da AFRMM"_s);
        campo(g, T::tcStr, u"I23c"_s, u"tpIntermedio"_s, 1, 1, 1, TipoIntermedioToStr(di.tpIntermedio),
              u"Forma de Importação"_s);
        g->AppendChild(GerarCNPJCPF(u"I23d"_s, u"I23d1"_s, di.CNPJ, false, true));
        campo(g, T::tcStr, u"I23e"_s, u"UFTerceiro"_s, 2, 2, 0, di.UFTerceiro, u"Sigla da UF"_s);
        if (!di.UFTerceiro.isEmpty() && !ValidarUF(di.UFTerceiro))
            alerta(u"I23e"_s, u"UFTerceiro"_s, u"Sigla da UF"_s, kInvalido());
        campo(g, T::tcStr, u"I24"_s, u"cExportador"_s, 1, 60, 1, di.cExportador, u"Código do exportador"_s);
        for (int a = 0; a < di.adi.Count(); ++a) {
            const TAdiCollectionItem &ad = di.adi.Items(a);
            Node *n = g->AppendChild(CriarElemento(u"adi"_s));
            campo(n, T::tcInt, u"I26"_s, u"nAdicao"_s, 1, 3, 0, ad.nAdicao, u"Numero da Adição"_s);
            campo(n, T::tcInt, u"I27"_s, u"nSeqAdic"_s, 1, 3, 1, ad.nSeqAdi,
                  u"Numero seqüencial do item dentro da adição"_s);
            campo(n, T::tcStr, u"I28"_s, u"cFabricante"_s, 1, 60, 1, ad.cFabricante, u"Fabricante"_s);
            campo(n, T::tcDe2, u"I29"_s, u"vDescDI"_s, 0, 15, 0, cv(ad.vDescDI),
                  u"Valor do desconto do item da DI – adição"_s);
            campo(n, T::tcStr, u"I29a"_s, u"nDraw"_s, 9, 20, 0, ad.nDraw, u"Número do Drawback"_s);
            if (!ad.nDraw.trimmed().isEmpty() && !ValidarDrawback(ad.nDraw))
                alerta(u"I29a"_s, u"nDraw"_s, u"Número do Drawback"_s, kInvalido());
        }
        // This limit counts the additions of one declaration, so it sits inside the outer loop;
        // the limit of 100 after the loop counts the declarations of the item.
        limite(di.adi.Count(), 999, u"I25"_s, u"adi"_s, u"Numero do item"_s);
    }
    limite(pr.DI.Count(), 100, u"I18"_s, u"DI"_s, u"Numero do item"_s);
}

// Appends one detExport per entry. The element is created before its fields are examined, so an
// entry with no data still produces one.
void TNFeXmlWriter::GerarDetExport(Node *prod, int i)
{
    const TProd &pr = m_nfe.Det.Items(i).Prod;
    for (int k = 0; k < pr.detExport.Count(); ++k) {
        const TdetExportCollectionItem &e = pr.detExport.Items(k);
        Node *g = prod->AppendChild(CriarElemento(u"detExport"_s));
        campo(g, T::tcStr, u"I51"_s, u"nDraw"_s, 9, 20, 0, e.nDraw, u"Número do Drawback"_s);
        if (!e.nDraw.trimmed().isEmpty() && !ValidarDrawback(e.nDraw))
            alerta(u"I51"_s, u"nDraw"_s, u"Número do Drawback"_s, kInvalido());
        // Either value opens the indirect-export group, and then nRE, chNFe and qExport are all
        // required. An entry with only nRE filled therefore still goes through the checks for the
        // key.
        if (!e.nRE.isEmpty() || !e.chNFe.isEmpty()) {
            Node *ind = g->AppendChild(CriarElemento(u"exportInd"_s));
            campo(ind, T::tcStr, u"I53"_s, u"nRE"_s, 12, 12, 1, e.nRE, u"Número do Registro de Exportação"_s);
            if (!ValidarRegistroExportacao(e.nRE))
                alerta(u"I53"_s, u"nRE"_s, u"Número do Registro de Exportação"_s, kInvalido());
            campo(ind, T::tcEsp, u"I54"_s, u"chNFe"_s, 44, 44, 1, digitsOf(e.chNFe),
                  u"Chave de acesso das NF-e referenciadas"_s);
            if (!ValidarChave(e.chNFe))
                alerta(u"I54"_s, u"chNFe"_s, u"Chave de acesso das NF-e referenciadas"_s, kInvalido());
            campo(ind, T::tcDe4, u"I55"_s, u"qExport"_s, 0, 15, 1, cv(e.qExport), u"Qtde Exportada"_s);
        }
    }
    limite(pr.detExport.Count(), 500, u"I50"_s, u"detExport"_s, u"Numero do item"_s);
}

// Appends one rastro per batch. The batch number, quantity and both dates are required; only
// cAgreg may be left out. Quantities carry three decimals, unlike the four used for qCom and
// qTrib.
void TNFeXmlWriter::GerarRastro(Node *prod, int i)
{
    const TProd &pr = m_nfe.Det.Items(i).Prod;
    for (int k = 0; k < pr.rastro.Count(); ++k) {
        const TRastroCollectionItem &r = pr.rastro.Items(k);
        Node *g = prod->AppendChild(CriarElemento(u"rastro"_s));
        campo(g, T::tcStr, u"I81"_s, u"nLote"_s, 1, 20, 1, r.nLote, u"Número do Lote do medicamento"_s);
        campo(g, T::tcDe3, u"I82"_s, u"qLote"_s, 0, 11, 1, cv(r.qLote), u"Quantidade de produto no Lote do medicamento"_s);
        campo(g, T::tcDat, u"I83"_s, u"dFab"_s, 10, 10, 1, r.dFab, u"Data de fabricação"_s);
        campo(g, T::tcDat, u"I84"_s, u"dVal"_s, 10, 10, 1, r.dVal, u"Data de validade"_s);
        campo(g, T::tcStr, u"I85"_s, u"cAgreg"_s, 1, 20, 0, r.cAgreg, u"Código de Agregação"_s);
    }
    limite(pr.rastro.Count(), 500, u"I80"_s, u"rastro"_s, u"Numero do item"_s);
}

// The chassi decides whether the vehicle group exists: when it is blank, every other vehicle field
// is ignored. Once it is filled, all fields are required.
TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarVeicProd(int i)
{
    const TveicProd &v = m_nfe.Det.Items(i).Prod.veicProd;
    if (v.chassi.trimmed().isEmpty())
        return nullptr;
    NodePtr node = CriarElemento(u"veicProd"_s);
    Node *p = node.get();
    campo(p, T::tcStr, u"J02"_s, u"tpOp"_s, 1, 1, 1, tpOPToStr(v.tpOP), u"Tipo da operação"_s);
    // The presence test above trims, but the length rule is exact: a chassi of 16 characters opens
    // the group and then breaks the 17-character rule.
    campo(p, T::tcStr, u"J03"_s, u"chassi"_s, 17, 17, 1, v.chassi, u"Número do chassi"_s);
    campo(p, T::tcStr, u"J04"_s, u"cCor"_s, 1, 4, 1, v.cCor, u"Cor do Veículo"_s);
    campo(p, T::tcStr, u"J05"_s, u"xCor"_s, 1, 40, 1, v.xCor, u"Descrição da Cor"_s);
    campo(p, T::tcStr, u"J06"_s, u"pot"_s, 1, 4, 1, v.pot, u"Potência Motor"_s);
    campo(p, T::tcStr, u"J07"_s, u"cilin"_s, 4, 4, 1, v.Cilin, u"Cilindradas"_s);
    campo(p, T::tcStr, u"J08"_s, u"pesoL"_s, 0, 9, 1, v.pesoL, u"Peso Líquido (em kg)"_s);
    campo(p, T::tcStr, u"J09"_s, u"pesoB"_s, 0, 9, 1, v.pesoB, u"Peso Bruto (em kg)"_s);
    campo(p, T::tcStr, u"J10"_s, u"nSerie"_s, 0, 9, 1, v.nSerie, u"Número de série"_s);
    campo(p, T::tcStr, u"J11"_s, u"tpComb"_s, 1, 2, 1, v.tpComb, u"Tipo de combustível"_s);
    campo(p, T::tcStr, u"J12"_s, u"nMotor"_s, 0, 21, 1, v.nMotor, u"Número de Motor"_s);
    campo(p, T::tcStr, u"J13"_s, u"CMT"_s, 9, 9, 1, v.CMT, u"Capacidade Máxima de Tração"_s);
    campo(p, T::tcStr, u"J14"_s, u"dist"_s, 0, 4, 1, v.dist, u"Distância entre os eixos"_s);
    campo(p, T::tcInt, u"J16"_s, u"anoMod"_s, 0, 4, 1, v.anoMod, u"Ano do Modelo de Fabricação"_s);
    campo(p, T::tcInt, u"J17"_s, u"anoFab"_s, 0, 4, 1, v.anoFab, u"Ano de Fabricação"_s);
    campo(p, T::tcStr, u"J18"_s, u"tpPint"_s, 0, 1, 1, v.tpPint, u"Tipo de Pintura"_s);
    campo(p, T::tcInt, u"J19"_s, u"tpVeic"_s, 0, 2, 1, v.tpVeic, u"Tipo de Veículo"_s);
    campo(p, T::tcInt, u"J20"_s, u"espVeic"_s, 0, 1, 1, v.espVeic, u"Espécie de veículo"_s);
    campo(p, T::tcStr, u"J21"_s, u"VIN"_s, 0, 1, 1, v.VIN, u"Condição do VIN"_s);
    campo(p, T::tcStr, u"J22"_s, u"condVeic"_s, 0, 1, 1, condVeicToStr(v.condVeic), u"Condições do Veículo"_s);
    campo(p, T::tcStr, u"J23"_s, u"cMod"_s, 0, 6, 1, v.cMod, u"Modelo do Veículo"_s);
    campo(p, T::tcStr, u"J24"_s, u"cCorDENATRAN"_s, 0, 2, 1, v.cCorDENATRAN, u"Código da Cor DENATRAN"_s);
    campo(p, T::tcInt, u"J25"_s, u"lota"_s, 1, 3, 1, v.lota, u"Indicador de lotação"_s);
    campo(p, T::tcInt, u"J26"_s, u"tpRest"_s, 1, 1, 1, v.tpRest, u"Restrição"_s);
    return node;
}

// Loops like the other repeated groups although the layout accepts a single med per item. With two
// entries both are written, and limite receives 2 against a maximum of 1.
void TNFeXmlWriter::GerarMed(Node *prod, int i)
{
    const TProd &pr = m_nfe.Det.Items(i).Prod;
    for (int k = 0; k < pr.med.Count(); ++k) {
        const TMedCollectionItem &m = pr.med.Items(k);
        Node *g = prod->AppendChild(CriarElemento(u"med"_s));
        campo(g, T::tcStr, u"K01a"_s, u"cProdANVISA"_s, 6, 13, 1, m.cProdANVISA, u"Código de Produto da ANVISA"_s);
        campo(g, T::tcStr, u"K01b"_s, u"xMotivoIsencao"_s, 1, 255, 0, m.xMotivoIsencao,
              u"Código de Produto da ANVISA"_s);
        campo(g, T::tcDe2, u"K06"_s, u"vPMC"_s, 0, 15, 1, cv(m.vPMC), u"Preço Máximo ao Consumidor"_s);
    }
    limite(pr.med.Count(), 1, u"K01"_s, u"med"_s, u"Numero do item"_s);
}

// Appends one arma per weapon, so an item covering several weapons lists each serial and barrel
// number separately. Every field is required.
void TNFeXmlWriter::GerarArma(Node *prod, int i)
{
    const TProd &pr = m_nfe.Det.Items(i).Prod;
    for (int k = 0; k < pr.arma.Count(); ++k) {
        const TArmaCollectionItem &a = pr.arma.Items(k);
        Node *g = prod->AppendChild(CriarElemento(u"arma"_s));
        campo(g, T::tcStr, u"L02"_s, u"tpArma"_s, 1, 1, 1, tpArmaToStr(a.tpArma), u"Indicador do tipo de arma de fogo"_s);
        campo(g, T::tcStr, u"L03"_s, u"nSerie"_s, 1, 15, 1, a.nSerie, u"Número de série"_s);
        campo(g, T::tcStr, u"L04"_s, u"nCano"_s, 1, 15, 1, a.nCano, u"Numero de série do cano"_s);
        campo(g, T::tcStr, u"L05"_s, u"descr"_s, 1, 256, 1, a.descr, u"Descrição completa"_s);
    }
    limite(pr.arma.Count(), 500, u"L01"_s, u"arma"_s, u"Numero do item"_s);
}

// Any cProdANP of 1 or more opens the fuel group, the same threshold GerarProd uses when it counts
// specific groups. A short code such as 123 therefore opens it and then breaks the 9-digit rule.
TNFeXmlWriter::NodePtr TNFeXmlWriter::GerarComb(int i)
{
    const TComb &c = m_nfe.Det.Items(i).Prod.comb;
    if (c.cProdANP < 1)
        return nullptr;
    NodePtr node = CriarElemento(u"comb"_s);
    Node *p = node.get();
    campo(p, T::tcInt, u"L102"_s, u"cProdANP"_s, 9, 9, 1, c.cProdANP, u"Código do produto ANP"_s);
    campo(p, T::tcStr, u"LA03"_s, u"descANP"_s, 2, 95, 1, c.descANP, u"Descrição do produto conforme ANP"_s);
    // The three shares and the starting value are written only for this product code; for other
    // fuels they are ignored even when filled.
    if (c.cProdANP == 210203001) {
        const vx::Currency cem = vx::Currency::fromInt(100);
        // A share of exactly 100 switches to two decimals, because "100.0000" needs 8 characters
        // and the field allows 7, while "100.00" needs 6. Anything below fits with four decimals:
        // 99.5 becomes "99.5000", 7 characters. In the four-decimal branch the field is required,
        // so a zero share is passed as a required field.
        auto glp = [&](const QString &id, const QString &tag, vx::Currency v, const QString &desc) {
            if (v == cem)
                campo(p, T::tcDe2, id, tag, 1, 7, 0, cv(v), desc);
            else
                campo(p, T::tcDe4, id, tag, 1, 7, 1, cv(v), desc);
        };
        glp(u"LA03a"_s, u"pGLP"_s, c.pGLP, u"Percentual do GLP derivado do petróleo no produto GLP"_s);
        glp(u"LA03b"_s, u"pGNn"_s, c.pGNn, u"Percentual de Gás Natural Nacional – GLGNn para o produto GLP"_s);
        glp(u"LA03c"_s, u"pGNi"_s, c.pGNi, u"Percentual de Gás Natural Importado – GLGNi para o produto GLP"_s);
        campo(p, T::tcDe2, u"LA03d"_s, u"vPart"_s, 1, 15, 0, cv(c.vPart), u"Valor de partida"_s);
    }
    // The field is passed to campo as required, so this outer test is what makes it optional. The
    // same holds for qTemp below.
    if (!c.CODIF.trimmed().isEmpty())
        campo(p, T::tcEsp, u"L103"_s, u"CODIF"_s, 0, 21, 1, c.CODIF, u"Código de autorização / registro do CODIF"_s);
    if (!c.qTemp.isZero())
        campo(p, T::tcDe4, u"L104"_s, u"qTemp"_s, 1, 16, 1, cv(c.qTemp),
              u"Quantidade de combustível faturada à temperatura ambiente."_s);
    campo(p, T::tcStr, u"L120"_s, u"UFCons"_s, 2, 2, 1, c.UFcons, u"Sigla da UF de consumo"_s);
    if (!ValidarUF(c.UFcons))
        alerta(u"L120"_s, u"UFcons"_s, u"Sigla da UF de consumo"_s, kInvalido());
    // One positive value is enough to open the group, and all three fields are then required. With
    // vCIDE at 10.00 and the others at zero, the two zeros are passed along as well.
    if (anyPos(c.CIDE.qBCProd, c.CIDE.vAliqProd, c.CIDE.vCIDE)) {
        Node *g = p->AppendChild(CriarElemento(u"CIDE"_s));
        campo(g, T::tcDe4, u"L106"_s, u"qBCProd"_s, 1, 16, 1, cv(c.CIDE.qBCProd), u"BC da CIDE"_s);
        campo(g, T::tcDe4, u"L107"_s, u"vAliqProd"_s, 1, 15, 1, cv(c.CIDE.vAliqProd), u"Valor da alíquota (em reais)"_s);
        campo(g, T::tcDe2, u"L108"_s, u"vCIDE"_s, 1, 15, 1, cv(c.CIDE.vCIDE), u"Valor da CIDE"_s);
    }
    // The nozzle number decides whether the pump readings appear: with nBico at zero, vEncIni and
    // vEncFin are not written. nBomba is the one optional field of the group.
    if (c.encerrante.nBico > 0) {
        Node *g = p->AppendChild(CriarElemento(u"encerrante"_s));
        campo(g, T::tcInt, u"LA12"_s, u"nBico"_s, 1, 3, 1, c.encerrante.nBico, u"Número de identificação do bico"_s);
        campo(g, T::tcInt, u"LA13"_s, u"nBomba"_s, 1, 3, 0, c.encerrante.nBomba, u"Número de identificação da bomba"_s);
        campo(g, T::tcInt, u"LA14"_s, u"nTanque"_s, 1, 3, 1, c.encerrante.nTanque,
              u"Número de identificação do tanque"_s);
        campo(g, T::tcDe3, u"LA15"_s, u"vEncIni"_s, 1, 15, 1, cv(c.encerrante.vEncIni),
              u"Valor do Encerrante no início do abastecimento"_s);
        campo(g, T::tcDe3, u"LA16"_s, u"vEncFin"_s, 1, 15, 1, cv(c.encerrante.vEncFin),
              u"Valor do Encerrante no final do abastecimento"_s);
    }
    campo(p, T::tcDe4, u"LA17"_s, u"pBio"_s, 1, 7, 0, cv(c.pBio), u"Percentual do índice de mistura do Biodiesel"_s);
    // One origComb per origin of the fuel, placed after pBio as the layout requires. The shares in
    // pOrig are written as given; their sum is not checked here.
    for (int k = 0; k < c.origComb.Count(); ++k) {
        const TorigCombCollectionItem &o = c.origComb.Items(k);
        Node *g = p->AppendChild(CriarElemento(u"origComb"_s));
        campo(g, T::tcStr, u"LA19"_s, u"indImport"_s, 1, 1, 1, indImportToStr(o.indImport));
        campo(g, T::tcInt, u"LA20"_s, u"cUFOrig"_s, 2, 2, 1, o.cUFOrig);
        campo(g, T::tcDe4, u"LA21"_s, u"pOrig"_s, 1, 7, 1, cv(o.pOrig));
    }
    // These fields pass no description, so their alerts can be told apart only by id and tag.
    limite(c.origComb.Count(), 30, u"LA18"_s, u"origComb"_s, {});
    return node;
}

} // namespace vx::nfe
