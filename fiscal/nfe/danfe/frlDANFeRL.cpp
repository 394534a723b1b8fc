/*
 * Holds what the DANFE layouts share: page setup, document information, and the way from a list of
 * notes to one print job or from one note to a PDF. A factory makes the form, Montar creates the
 * report and lets the layout fill it, and the finished document goes to the component's output or
 * to the PDF writer. The page, output and information functions also serve the event print.
 */
#include "fiscal/nfe/danfe/frlDANFeRL.h"

#include "fiscal/nfe/danfe/FormatacaoDANFe.h"
#include "fiscal/nfe/model/NFe.h"

#include "core/report/Renderer.h"
#include "core/util/TextFold.h"

namespace vx::nfe {

using namespace Qt::StringLiterals;
using vx::report::Document;
using vx::report::Report;

vx::report::PageSetup PaginaA4(const TVIVoDFeReport &danfe)
{
    return vx::report::PageSetup::a4().setMargins(danfe.MargemEsquerda, danfe.MargemSuperior, danfe.MargemDireita,
                                                 danfe.MargemInferior);
}

void EnviarParaSaida(const TVIVoNFeDANFeRL &danfe, const Document &doc, const QString &nomeTrabalho,
                     const QString &nomePDF)
{
    // The same options go to preview and printer, so the job name and the suggested PDF name do
    // not depend on the choice.
    const TSaidaDANFe::Opcoes opcoes = danfe.OpcoesDeSaida(nomeTrabalho, nomePDF);
    if (danfe.MostraPreview)
        danfe.Saida().Visualizar(doc, opcoes);
    else
        danfe.Saida().Imprimir(doc, opcoes);
}

TfrlDANFeRL::TfrlDANFeRL(const TVIVoNFeDANFeRL &danfe, const TNFe &nfe)
    : fpNFe(nfe), fpDANFe(danfe)
{
}

TfrlDANFeRL::~TfrlDANFeRL() = default;

vx::report::PageSetup TfrlDANFeRL::Pagina() const
{
    return PaginaA4(fpDANFe);
}

std::unique_ptr<Report> TfrlDANFeRL::Montar(bool pdf)
{
    // Must be set before PrepararRelatorio, which reads it while the boxes are laid out.
    fpAuxDiferencaPDF = pdf ? 10 : 0;
    auto r = std::make_unique<Report>(Pagina(), vx::report::Unit::Pixel96);
    r->info() = InformacaoPDF(fpDANFe, fpNFe);
    PrepararRelatorio(*r);
    return r;
}

vx::report::DocumentInfo InformacaoPDFDaNota(const QString &tipo, const TNFe *nfe, bool formatarNumero, bool comTotal)
{
    vx::report::DocumentInfo info;
    info.author = u"Vendrix"_s;
    info.creator = u"Vendrix"_s;
    // Without a note the title and keywords stay empty.
    if (!nfe)
        return info;
    const QString numero = FormatarNumeroNF(nfe->Ide.nNF, formatarNumero);
    info.title = tipo + u" - Nota fiscal nº "_s + numero;
    info.keywords = u"Número:"_s + numero + u"; Data de emissão: "_s + FormatarData(nfe->Ide.dEmi)
                  + u"; Destinatário: "_s + nfe->Dest.xNome + u"; CNPJ: "_s + nfe->Dest.CNPJCPF;
    if (comTotal)
        info.keywords += u"; Valor total: "_s + FormatarMoeda(nfe->Total.ICMSTot.vNF);
    return info;
}

vx::report::DocumentInfo TfrlDANFeRL::InformacaoPDF(const TVIVoNFeDANFeRL &danfe, const TNFe &nfe)
{
    return InformacaoPDFDaNota(u"DANFE"_s, &nfe, danfe.FormatarNumeroDocumento, true);
}

void TfrlDANFeRL::Imprimir(const TClasse &classe, const TVIVoNFeDANFeRL &ADANFe, const QList<const TNFe *> &ANotas)
{
    // Also protects the calls to first() and last() below, which need a filled list.
    if (ANotas.isEmpty())
        return;
    // Forms and reports are kept until the chain is built, because the chain refers to the reports
    // by plain pointer.
    std::vector<std::unique_ptr<TfrlDANFeRL>> formularios;
    std::vector<std::unique_ptr<Report>> relatorios;
    QList<Report *> cadeia;
    for (const TNFe *nfe : ANotas) {
        formularios.push_back(classe(ADANFe, *nfe));
        relatorios.push_back(formularios.back()->Montar(false));
        cadeia << relatorios.back().get();
    }
    const Document doc = Report::buildChain(cadeia);
    const TNFe &ultima = *ANotas.last();
    const QString chave = vx::TextFold::digitsOnly(ultima.infNFe.ID);
    // The job is named after the first note of the list, the PDF after the last.
    EnviarParaSaida(ADANFe, doc, vx::TextFold::digitsOnly(ANotas.first()->infNFe.ID), chave + u"-nfe.pdf"_s);
}

void TfrlDANFeRL::SalvarPDF(const TClasse &classe, const TVIVoNFeDANFeRL &ADANFe, const TNFe &ANFe,
                            const QString &AFile)
{
    // The form is held in a variable so that it outlives both the build and the writing.
    std::unique_ptr<TfrlDANFeRL> formulario = classe(ADANFe, ANFe);
    vx::report::writePdf(formulario->Montar(true)->build(), AFile);
}

void TfrlDANFeRL::SalvarPDF(const TClasse &classe, const TVIVoNFeDANFeRL &ADANFe, const TNFe &ANFe,
                            QIODevice &AStream)
{
    std::unique_ptr<TfrlDANFeRL> formulario = classe(ADANFe, ANFe);
    vx::report::writePdf(formulario->Montar(true)->build(), AStream);
}

} // namespace vx::nfe
