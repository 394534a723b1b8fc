/*
 * Keeps a DANFE report and its NF-e component pointing at each other, and turns invoice fields
 * into the texts, amounts and PDF path a layout needs. Setting or destroying either end updates
 * the other. The text rules depend on the report's settings and on the line-break marker of the
 * linked component, so the link should be in place before they are called. The print methods here
 * raise an exception, except the cancelled variant, which wraps ImprimirDANFE with a flag.
 */
#include "fiscal/nfe/danfe/VIVoDFeDANFeReport.h"

#include "core/util/VendrixHome.h"
#include "fiscal/nfe/codes/NFeErrors.h"
#include "fiscal/nfe/danfe/ComponenteNFe.h"
#include "fiscal/nfe/danfe/FormatacaoDANFe.h"
#include "fiscal/nfe/model/NFe.h"

#include <QDir>
#include <QFileInfo>

namespace vx::nfe {

using namespace Qt::StringLiterals;
using vx::dfe::Decimal;

namespace {
const QString CRLF = u"\r\n"_s;
} // namespace

// --- The link ----------------------------------------------------------------

IComponenteNFe::~IComponenteNFe()
{
    // m_danfe is cleared before the report is told, so the report no longer finds this component
    // pointing at it and does not call SetDANFE on an object being destroyed.
    if (TVIVoDFeDANFeReport *danfe = m_danfe) {
        m_danfe = nullptr;
        if (danfe->VIVoNFe() == this)
            danfe->SetVIVoNFe(nullptr);
    }
}

void IComponenteNFe::SetDANFE(TVIVoDFeDANFeReport *danfe)
{
    if (danfe == m_danfe)
        return;
    TVIVoDFeDANFeReport *antigo = m_danfe;
    // The new pointer is stored before either report is called, which ends the mutual calls.
    // Replacing A by B: A drops its link and sees that DANFE() is already B, so it stops; B takes
    // the link, sees itself in DANFE() and stops too.
    m_danfe = danfe;
    // Runs when m_danfe is already the new report, or null, but before the old and the new report
    // have had their own links changed.
    DANFEAlterado(danfe);
    if (antigo && antigo->VIVoNFe() == this)
        antigo->SetVIVoNFe(nullptr);
    if (danfe && danfe->VIVoNFe() != this)
        danfe->SetVIVoNFe(this);
}

// --- Report settings -----------------------------------------------------------

TVIVoDFeReport::TVIVoDFeReport()
    : m_relogio(&vx::SystemClock::instance())
{
}

TVIVoDFeReport::~TVIVoDFeReport() = default;

// Adds .pdf only to a name without a suffix: "nota" becomes "nota.pdf", while "nota.xml" and
// "nota.1" stay as they are. A blank name stays empty, so the caller can tell that none was set.
QString TVIVoDFeReport::NomeDocumento() const
{
    const QString nome = m_nomeDocumento.trimmed();
    if (nome.isEmpty() || !QFileInfo(nome).suffix().isEmpty())
        return nome;
    return nome + u".pdf"_s;
}

// A blank setting falls back to the pdf folder under the Vendrix home. The result ends in a
// separator, so a file name can be appended directly.
QString TVIVoDFeReport::PathPDF() const
{
    QString path = m_pathPDF.trimmed();
    if (path.isEmpty())
        path = QDir(vx::VendrixHome::path()).filePath(u"pdf"_s) + u'/';
    if (UsaSeparadorPathPDF)
        path = CalcularPathPDF(path);
    // Checked after CalcularPathPDF, whose result may come without a closing separator. Both kinds
    // of slash count.
    if (!path.endsWith(u'/') && !path.endsWith(u'\\'))
        path += u'/';
    return path;
}

// The plain report has no document to derive folders from; TVIVoDFeDANFeReport has a version that
// does.
QString TVIVoDFeReport::CalcularPathPDF(const QString &path) const
{
    return path;
}

// A mask, when chosen, wins over the decimals and over forcarDecimais. Otherwise whole quantities
// drop their decimals unless forced: with qCom at 4, 3 prints with none and 3.5 with four.
QString TVIVoDFeReport::FormatarQuantidade(const Decimal &valor, bool forcarDecimais) const
{
    if (CasasDecimais.Formato == TDetFormato::tdetMascara)
        return FormatarComMascara(valor, CasasDecimais.MaskqCom);
    return FormatarNumero(valor, forcarDecimais || !valor.isWhole() ? CasasDecimais.qCom : 0);
}

// Unlike quantities, a whole unit price keeps its vUnCom decimals.
QString TVIVoDFeReport::FormatarValorUnitario(const Decimal &valor) const
{
    if (CasasDecimais.Formato == TDetFormato::tdetMascara)
        return FormatarComMascara(valor, CasasDecimais.MaskvUnCom);
    return FormatarNumero(valor, CasasDecimais.vUnCom);
}

QString TVIVoDFeReport::FormatarAliquota(const Decimal &valor) const
{
    if (CasasDecimais.Formato == TDetFormato::tdetMascara)
        return FormatarComMascara(valor, CasasDecimais.MaskAliquota);
    return FormatarNumero(valor, CasasDecimais.Aliquota);
}

// --- DANFE base ------------------------------------------------------------------

TVIVoDFeDANFeReport::TVIVoDFeDANFeReport() = default;

TVIVoDFeDANFeReport::~TVIVoDFeDANFeReport()
{
    // Unlinks first, so the component is not left with a pointer to a destroyed report.
    SetVIVoNFe(nullptr);
}

// The mirror of IComponenteNFe::SetDANFE, with the same order: store first, then release the old
// component, then tell the new one. The test for an unchanged pointer ends the round trip.
void TVIVoDFeDANFeReport::SetVIVoNFe(IComponenteNFe *componente)
{
    if (componente == m_vivoNFe)
        return;
    IComponenteNFe *antigo = m_vivoNFe;
    m_vivoNFe = componente;
    if (antigo && antigo->DANFE() == this)
        antigo->SetDANFE(nullptr);
    if (componente && componente->DANFE() != this)
        componente->SetDANFE(this);
}

// Does not return: it throws with the operation and the class name, so the message tells which
// report lacks the method.
void TVIVoDFeDANFeReport::NaoImplementado(const QString &operacao) const
{
    throw EVIVoNFeException(operacao + u" não implementado em: "_s + ClassName());
}

void TVIVoDFeDANFeReport::ImprimirDANFE(const TNFe *) { NaoImplementado(u"ImprimirDANFE"_s); }

void TVIVoDFeDANFeReport::ImprimirDANFECancelado(const TNFe *ANFe)
{
    // The flag holds just for this call. It is cleared on the error path as well, or the next
    // ordinary DANFE from this object would still count as cancelled; the exception then goes on
    // to the caller unchanged.
    Cancelada = true;
    try {
        ImprimirDANFE(ANFe);
    } catch (...) {
        Cancelada = false;
        throw;
    }
    Cancelada = false;
}

void TVIVoDFeDANFeReport::ImprimirDANFEResumido(const TNFe *) { NaoImplementado(u"ImprimirDANFEResumido"_s); }
void TVIVoDFeDANFeReport::ImprimirDANFEPDF(const TNFe *) { NaoImplementado(u"ImprimirDANFEPDF"_s); }
void TVIVoDFeDANFeReport::ImprimirDANFEPDF(QIODevice *, const TNFe *) { NaoImplementado(u"ImprimirDANFEPDF"_s); }
void TVIVoDFeDANFeReport::ImprimirDANFEResumidoPDF(const TNFe *)
{
    NaoImplementado(u"ImprimirDANFEResumidoPDF"_s);
}
void TVIVoDFeDANFeReport::ImprimirDANFEResumidoPDF(QIODevice *, const TNFe *)
{
    NaoImplementado(u"ImprimirDANFEResumidoPDF"_s);
}
void TVIVoDFeDANFeReport::ImprimirEVENTO(const TNFe *) { NaoImplementado(u"ImprimirEVENTO"_s); }
void TVIVoDFeDANFeReport::ImprimirEVENTOPDF(const TNFe *) { NaoImplementado(u"ImprimirEVENTOPDF"_s); }
void TVIVoDFeDANFeReport::ImprimirEVENTOPDF(QIODevice *, const TNFe *) { NaoImplementado(u"ImprimirEVENTOPDF"_s); }
void TVIVoDFeDANFeReport::ImprimirINUTILIZACAO(const TNFe *) { NaoImplementado(u"ImprimirINUTILIZACAO"_s); }
void TVIVoDFeDANFeReport::ImprimirINUTILIZACAOPDF(const TNFe *) { NaoImplementado(u"ImprimirINUTILIZACAOPDF"_s); }
void TVIVoDFeDANFeReport::ImprimirINUTILIZACAOPDF(QIODevice *, const TNFe *)
{
    NaoImplementado(u"ImprimirINUTILIZACAOPDF"_s);
}
void TVIVoDFeDANFeReport::ImprimirCupomVerde(const QString &, const QString &, const TNFe *)
{
    NaoImplementado(u"ImprimirCupomVerde"_s);
}

// --- Text rules -----------------------------------------------------------------

QString TVIVoDFeDANFeReport::CaractereQuebraDeLinha() const
{
    // Without a linked component the marker is a vertical bar.
    return m_vivoNFe ? m_vivoNFe->QuebradeLinha() : u"|"_s;
}

QString TVIVoDFeDANFeReport::TrocarQuebraDeLinha(const QString &texto, const QString &por) const
{
    const QString marca = CaractereQuebraDeLinha();
    // Replacing an empty marker would insert the new text around every character, so the text is
    // returned untouched.
    if (marca.isEmpty())
        return texto;
    QString t = texto;
    return t.replace(marca, por, Qt::CaseInsensitive);
}

// Item indexes count from zero. The item methods below test with this first and answer a bad index
// with empty text or a zero amount.
bool TVIVoDFeDANFeReport::ItemValido(const TNFe &nfe, int item)
{
    return item >= 0 && item < nfe.Det.Count();
}

QString TVIVoDFeDANFeReport::SeparadorDetalhamentos() const
{
    return QuebraLinhaEmDetalhamentos ? CRLF : u" - "_s;
}

// The barcode number is printed when the setting asks for it and the item has one. "SEM GTIN" is
// the literal NF-e uses for a product without one, so it gives way to the product's own code.
QString TVIVoDFeDANFeReport::ManterCodigo(const QString &scEAN, const QString &scProd) const
{
    const QString ean = scEAN.trimmed();
    if (ImprimeCodigoEan && !ean.isEmpty() && ean != u"SEM GTIN")
        return ean;
    return scProd.trimmed();
}

QString TVIVoDFeDANFeReport::ManterNomeImpresso(const QString &sXNome, const QString &sXFant) const
{
    return ImprimeNomeFantasia && !sXFant.isEmpty() ? sXFant : sXNome;
}

// The taxable unit goes on a second line of the cell, as do the taxable amounts of the next two
// methods, so the columns of one item read in parallel.
QString TVIVoDFeDANFeReport::ManterUnidades(const QString &sUCom, const QString &sUTrib) const
{
    const QString tributavel = sUTrib.trimmed();
    return sUCom.trimmed() + (tributavel.isEmpty() ? QString() : CRLF + tributavel);
}

QString TVIVoDFeDANFeReport::ManterQuantidades(const Decimal &dQCom, const Decimal &dQTrib) const
{
    QString t = FormatarQuantidade(dQCom);
    // Zero means no second line. For example, 2 and 24 without a mask give "2" and "24" on two
    // lines.
    if (dQTrib > Decimal())
        t += CRLF + FormatarQuantidade(dQTrib);
    return t;
}

QString TVIVoDFeDANFeReport::ManterValoresUnitarios(const Decimal &dVCom, const Decimal &dVTrib) const
{
    QString t = FormatarValorUnitario(dVCom);
    if (dVTrib > Decimal())
        t += CRLF + FormatarValorUnitario(dVTrib);
    return t;
}

QString TVIVoDFeDANFeReport::ManterInfAdFisco(const TNFe &ANFe) const
{
    QString t = ANFe.InfAdic.infAdFisco;
    // Drops one closing CRLF, so that the break after this text is the marker added below and not
    // both.
    if (t.endsWith(CRLF))
        t.chop(2);
    if (t.isEmpty())
        return t;
    const TInfAdic &a = ANFe.InfAdic;
    const bool seguem = !a.infCpl.isEmpty() || a.obsCont.Count() > 0 || a.obsFisco.Count() > 0 || a.procRef.Count() > 0;
    const QString marca = CaractereQuebraDeLinha();
    // The marker is added only when more additional information follows. With "|" as marker, "ABC"
    // and a filled infCpl give "ABC|". A text already ending in the marker gets no second one, and
    // an empty marker adds nothing.
    if (seguem && !t.endsWith(marca))
        t += marca;
    return t;
}

QString TVIVoDFeDANFeReport::TrataDocumento(const QString &sCNPJCPF) const
{
    if (sCNPJCPF.isEmpty())
        return {};
    // The length alone decides, so the number must come without punctuation: a CPF written with
    // dots and dash also has 14 characters. The leading space lets the result be appended to other
    // text.
    return (sCNPJCPF.size() == 14 ? u" CNPJ: "_s : u" CPF: "_s) + FormatarCNPJouCPF(sCNPJCPF);
}

QString TVIVoDFeDANFeReport::ManterinfAdProd(const TNFe &aNFE, int inItem) const
{
    // The extra text joins the description only under the infDescricao setting; for the other
    // settings this returns nothing.
    if (ExibeInforAdicProduto != TinfAdcProd::infDescricao || !ItemValido(aNFE, inItem))
        return {};
    const QString t = TrocarQuebraDeLinha(aNFE.Det[inItem].infAdProd.trimmed(), SeparadorDetalhamentos());
    // The separator comes first, so ManterXProd can append the result directly and an empty text
    // leaves no stray separator.
    return t.isEmpty() ? t : SeparadorDetalhamentos() + t;
}

QString TVIVoDFeDANFeReport::ManterXPedNItemPed(const TNFe &aNFE, int inItem) const
{
    if (!ImprimeXPedNItemPed || !ItemValido(aNFE, inItem))
        return {};
    const TProd &p = aNFE.Det[inItem].Prod;
    if (p.xPed.isEmpty() && p.nItemPed.isEmpty())
        return {};
    // The semicolon stands for the separator and is swapped on the next line, as is one inside the
    // order number. With " - ", order 12 and item 3 give " - N.Pedido = 12  N.Item = 3".
    QString t = u";N.Pedido = "_s + p.xPed + u"  N.Item = "_s + p.nItemPed;
    return t.replace(u';', SeparadorDetalhamentos());
}

QString TVIVoDFeDANFeReport::ManterXProd(const TNFe &aNFE, int inItem) const
{
    if (!ItemValido(aNFE, inItem))
        return {};
    return aNFE.Det[inItem].Prod.xProd + ManterinfAdProd(aNFE, inItem) + ManterXPedNItemPed(aNFE, inItem);
}

QString TVIVoDFeDANFeReport::ManterInfCompl(const TNFe &ANFe) const
{
    return ANFe.InfAdic.infCpl;
}

namespace {
// Shared by the taxpayer's and the tax office's notes. The marker also closes the last note, so
// text appended after it starts on a new line: two notes give "A: x|B: y| ". An empty list gives
// an empty string.
template <class Lista>
QString observacoes(const Lista &lista, const QString &marca)
{
    QStringList partes;
    for (int i = 0; i < lista.Count(); ++i)
        partes << lista[i].xCampo + u": "_s + lista[i].xTexto;
    return partes.isEmpty() ? QString() : partes.join(marca) + marca + u' ';
}
} // namespace

QString TVIVoDFeDANFeReport::ManterInfContr(const TNFe &ANFe) const
{
    return ImprimeInfContr ? observacoes(ANFe.InfAdic.obsCont, CaractereQuebraDeLinha()) : QString();
}

QString TVIVoDFeDANFeReport::ManterObsFisco(const TNFe &ANFe) const
{
    return observacoes(ANFe.InfAdic.obsFisco, CaractereQuebraDeLinha());
}

// Same shape as observacoes(), closing marker and space included, but with a fixed wording for the
// process number and its origin.
QString TVIVoDFeDANFeReport::ManterProcreferenciado(const TNFe &ANFe) const
{
    const TprocRefCollection &refs = ANFe.InfAdic.procRef;
    QStringList partes;
    for (int i = 0; i < refs.Count(); ++i)
        partes << u"PROCESSO OU ATO CONCESSÓRIO Nº: "_s + refs[i].nProc + u" - ORIGEM: "_s
                      + indProcToDescStr(refs[i].indProc);
    const QString marca = CaractereQuebraDeLinha();
    return partes.isEmpty() ? QString() : partes.join(marca) + marca + u' ';
}

// With the net total chosen, 100.00 less a discount of 10.00 prints as 90.00; otherwise the
// discount is ignored.
QString TVIVoDFeDANFeReport::ManterVprod(vx::Currency dVProd, vx::Currency dvDesc) const
{
    return FormatarMoeda(ImprimeTotalLiquido ? dVProd - dvDesc : dVProd);
}

QString TVIVoDFeDANFeReport::ManterCst(TpcnCRT dCRT, TCSOSNIcms dCSOSN, TCSTIcms dCST) const
{
    const bool normal = dCRT == TpcnCRT::crtSimplesExcessoReceita || dCRT == TpcnCRT::crtRegimeNormal;
    // These four CST codes are printed as CST whatever the issuer's regime. Outside them, an
    // issuer that is neither in the normal regime nor over the Simples limit gets the CSOSN.
    const bool monofasico = dCST == TCSTIcms::cst02 || dCST == TCSTIcms::cst15 || dCST == TCSTIcms::cst53
                         || dCST == TCSTIcms::cst61;
    return normal || monofasico ? CSTICMSToStr(dCST) : CSOSNIcmsToStr(dCSOSN);
}

// With the setting off the cell shows a zero, not a blank.
QString TVIVoDFeDANFeReport::ManterdvTotTrib(vx::Currency dvTotTrib) const
{
    return ExibeTotalTributosItem ? FormatarMoeda(dvTotTrib) : u"0,00"_s;
}

// Starts from the gross value and applies the parts the flags ask for. A gross 100.00 with
// discount 10.00, other costs 2.00, freight 5.00 and insurance 1.00 comes to 98.00 when all four
// are set.
vx::Currency TVIVoDFeDANFeReport::CalcularValorLiquidoItem(const TNFe &ANFE, int ANItem,
                                                          TValorLiquidoFlag ATipoCalculo) const
{
    if (!ItemValido(ANFE, ANItem))
        return {};
    const TDetCollectionItem &det = ANFE.Det[ANItem];
    const TProd &p = det.Prod;
    vx::Currency v = p.vProd;
    // Taken through CalcularValorDescontoItem, so the relieved ICMS is deducted too when it is
    // shown as a discount.
    if (ATipoCalculo.contem(TValorLiquido::TVLDesconto))
        v -= CalcularValorDescontoItem(ANFE, ANItem);
    if (ATipoCalculo.contem(TValorLiquido::TVLOutros))
        v += p.vOutro;
    // Freight and insurance are two parts: each flag brings only its own.
    if (ATipoCalculo.contem(TValorLiquido::TVLFrete))
        v += p.vFrete;
    if (ATipoCalculo.contem(TValorLiquido::TVLSeguros))
        v += p.vSeg;
    return v;
}

vx::Currency TVIVoDFeDANFeReport::CalcularValorLiquidoItem(const TNFe &ANFE, int ANItem) const
{
    return CalcularValorLiquidoItem(ANFE, ANItem, TValorLiquidoFlag::todos());
}

vx::Currency TVIVoDFeDANFeReport::CalcularValorDescontoItem(const TNFe &ANFE, int ANItem) const
{
    if (!ItemValido(ANFE, ANItem))
        return {};
    const TDetCollectionItem &det = ANFE.Det[ANItem];
    return det.Prod.vDesc + (ExibeICMSDesoneradoComoDesconto ? det.Imposto.ICMS.vICMSDeson : vx::Currency());
}

// Applies the item rule to the invoice's own totals; the items are not added up.
vx::Currency TVIVoDFeDANFeReport::CalcularValorDescontoTotal(const TNFe &ANFE) const
{
    const TICMSTot &t = ANFE.Total.ICMSTot;
    return t.vDesc + (ExibeICMSDesoneradoComoDesconto ? t.vICMSDeson : vx::Currency());
}

QString TVIVoDFeDANFeReport::CalcularPathPDF(const QString &path) const
{
    // Without a loaded invoice there is nothing to build folders from, so the path comes back
    // unchanged.
    if (!m_vivoNFe || m_vivoNFe->NotasCount() == 0)
        return path;
    int indice = FIndexImpressaoIndividual;
    // Reports that count from one are brought to zero-based here: 3 becomes 2, and both 1 and 0
    // become 0. An index outside the loaded invoices leaves the path unchanged.
    if (m_vivoNFe->DANFE() && m_vivoNFe->DANFE()->IndiceImpressaoIndividualBaseUm())
        indice = std::max(indice, 1) - 1;
    if (indice < 0 || indice >= m_vivoNFe->NotasCount())
        return path;
    const TNFe &nfe = m_vivoNFe->Nota(indice);
    // The date is the invoice's issue date or the current time, by the component's setting. The
    // time comes from Relogio(), so a replaced clock also governs the folder.
    const QDateTime data = m_vivoNFe->EmissaoPathNFe() ? nfe.Ide.dEmi : Relogio().now();
    QString modelo;
    if (nfe.Ide.modelo == 55)
        modelo = u"NFe"_s;
    else if (nfe.Ide.modelo == 65)
        modelo = u"NFCe"_s;
    else if (nfe.Ide.modelo == 0)
        modelo = m_vivoNFe->NomeModeloDFe();
    // The model name is always passed as the last argument; the setting decides just whether it is
    // also passed as the literal. A model other than 55, 65 or 0 leaves both empty.
    const QString literal = m_vivoNFe->AdicionarLiteral() ? modelo : QString();
    return m_vivoNFe->GetPath(path, literal, nfe.Emit.CNPJCPF, nfe.Emit.IE, data, modelo);
}

} // namespace vx::nfe
