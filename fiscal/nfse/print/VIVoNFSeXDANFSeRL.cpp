/*
 * Turns service invoices into printed DANFSe pages or PDF files. Each print entry point first
 * calls Preparar, which gathers the documents and stores the city system in Provedor. Relatorio
 * then uses that value to pick a layout class, and the layout fills one Report per document.
 * Printing and the stream PDF chain those reports into a single job, while the file PDF builds and
 * writes them one at a time. Provedor therefore has to be set before Relatorio runs.
 */
#include "fiscal/nfse/print/VIVoNFSeXDANFSeRL.h"

#include "fiscal/dfe/Errors.h"
#include "fiscal/nfe/danfe/FormatacaoDANFe.h"
#include "fiscal/nfe/danfe/VIVoNFeDANFeRL.h"
#include "fiscal/nfse/model/NFSe.h"
#include "fiscal/nfse/core/ComponenteNFSe.h"
#include "fiscal/nfse/print/frlXDANFSeRLISSnet.h"
#include "fiscal/nfse/print/frlXDANFSeRLRetrato.h"
#include "fiscal/nfse/print/frlXDANFSeRLSimplISS.h"

#include "core/report/Report.h"
#include "core/report/Renderer.h"

#include <QFileInfo>
#include <QHash>

namespace vx::nfse {

using namespace Qt::StringLiterals;
using vx::report::Document;
using vx::report::Report;

// Keeps references only, so the printer, the document and the provider must all outlive the
// layout.
TfrlXDANFSeRL::TfrlXDANFSeRL(const TVIVoNFSeXDANFSeRL &danfse, const TNFSe &nfse, const IProvedorNFSe &provedor)
    : fpDANFSe(danfse), fpNFSe(nfse), fpProvedor(provedor)
{
}

TfrlXDANFSeRL::~TfrlXDANFSeRL() = default;

QString TfrlXDANFSeRL::QuebraDeLinha() const { return fpProvedor.ConfigGeral().QuebradeLinha; }

bool TfrlXDANFSeRL::DetalharServico() const
{
    // A printer without a component, or a component with nothing recorded for this note, falls
    // through to the provider's setting. A recorded value wins even when it is false.
    const IComponenteNFSe *c = fpDANFSe.VIVoNFSe();
    if (const auto lida = c ? c->ImpressaoDaNota(fpNFSe) : std::nullopt)
        return lida->DetalharServico;
    return fpProvedor.ConfigGeral().DetalharServico;
}

bool TfrlXDANFSeRL::ImprimirLocalPrestServ() const
{
    const IComponenteNFSe *c = fpDANFSe.VIVoNFSe();
    if (const auto lida = c ? c->ImpressaoDaNota(fpNFSe) : std::nullopt)
        return lida->ImprimirLocalPrestServ;
    return fpProvedor.ConfigGeral().ImprimirLocalPrestServ;
}

QString TfrlXDANFSeRL::TrocarQuebras(const QString &texto) const
{
    const QString marca = QuebraDeLinha();
    // Replacing an empty marker would make QString insert a line break around every character,
    // hence the early return. With the marker "|", "a|b" becomes two lines.
    if (marca.isEmpty())
        return texto;
    QString t = texto;
    return t.replace(marca, u"\n"_s);
}

std::unique_ptr<Report> TfrlXDANFSeRL::Montar()
{
    auto r = std::make_unique<Report>(
        vx::report::PageSetup::a4().setMargins(fpDANFSe.MargemEsquerda, fpDANFSe.MargemSuperior,
                                               fpDANFSe.MargemDireita, fpDANFSe.MargemInferior),
        vx::report::Unit::Pixel96);
    auto &info = r->info();
    info.author = u"Vendrix"_s;
    info.creator = u"Vendrix"_s;
    info.title = u"NFSe - "_s + fpNFSe.Numero;
    info.keywords = u"Número:"_s + fpNFSe.Numero + u"; Data de emissão: "_s + vx::nfe::FormatarData(fpNFSe.DataEmissao)
                    + u"; Tomador: "_s + fpNFSe.Tomador.RazaoSocial + u"; CNPJ: "_s
                    + fpNFSe.Tomador.IdentificacaoTomador.CpfCnpj + u"; Valor total: "_s
                    + vx::nfe::FormatarNumero(fpNFSe.Servico.Valores.ValorServicos, 2);
    // The layout runs last, on a report that already has its page setup and document info.
    PrepararRelatorio(*r);
    return r;
}

TVIVoNFSeXDANFSeRL::TVIVoNFSeXDANFSeRL() = default;
TVIVoNFSeXDANFSeRL::~TVIVoNFSeXDANFSeRL() = default;

TLayoutDANFSe TVIVoNFSeXDANFSeRL::LayoutDoProvedor(TnfseProvedor provedor)
{
    switch (provedor) {
    case TnfseProvedor::proISSNet: return TLayoutDANFSe::ISSNet;
    case TnfseProvedor::proSimplISS: return TLayoutDANFSe::SimplISS;
    default: return TLayoutDANFSe::Retrato;
    }
}

TVIVoNFSeXDANFSeRL::TClasseLayout TVIVoNFSeXDANFSeRL::ClasseLayout(TLayoutDANFSe layout)
{
    // The factories capture nothing, so a returned one stays usable after this call. Any layout
    // without a branch here gets the portrait class.
    if (layout == TLayoutDANFSe::SimplISS)
        return [](const TVIVoNFSeXDANFSeRL &d, const TNFSe &n, const IProvedorNFSe &p) {
            return std::unique_ptr<TfrlXDANFSeRL>(std::make_unique<TfrlXDANFSeRLSimplISS>(d, n, p));
        };
    if (layout == TLayoutDANFSe::ISSNet)
        return [](const TVIVoNFSeXDANFSeRL &d, const TNFSe &n, const IProvedorNFSe &p) {
            return std::unique_ptr<TfrlXDANFSeRL>(std::make_unique<TfrlXDANFSeRLISSnet>(d, n, p));
        };
    return [](const TVIVoNFSeXDANFSeRL &d, const TNFSe &n, const IProvedorNFSe &p) {
        return std::unique_ptr<TfrlXDANFSeRL>(std::make_unique<TfrlXDANFSeRLRetrato>(d, n, p));
    };
}

QList<const TNFSe *> TVIVoNFSeXDANFSeRL::Preparar(const TNFSe *NFSe)
{
    const QList<const TNFSe *> notas = Documentos(NFSe);
    (void)Provider(); // a print needs the city's provider: say so before anything is made
    Provedor = Componente().Provedor();
    return notas;
}

std::unique_ptr<Report> TVIVoNFSeXDANFSeRL::Relatorio(const TNFSe &nfse)
{
    // Runs for each document before its layout is created, because the layout reads from this same
    // printer.
    SetDadosPrestador(nfse);
    // The layout object dies when this function returns, but the report lives on and is built
    // later. Nothing placed in the report may refer back to the layout.
    auto layout = ClasseLayout(LayoutDoProvedor(Provedor))(*this, nfse, Provider());
    return layout->Montar();
}

Document TVIVoNFSeXDANFSeRL::Montar(const QList<const TNFSe *> &notas)
{
    // This vector owns the reports and cadeia only borrows them. Growing the vector moves the
    // owning pointers, not the reports, so the borrowed addresses hold until buildChain has
    // finished.
    std::vector<std::unique_ptr<Report>> relatorios;
    QList<Report *> cadeia;
    for (const TNFSe *n : notas) {
        relatorios.push_back(Relatorio(*n));
        cadeia << relatorios.back().get();
    }
    return Report::buildChain(cadeia);
}

void TVIVoNFSeXDANFSeRL::ImprimirDANFSe(const TNFSe *NFSe)
{
    const QList<const TNFSe *> notas = Preparar(NFSe);
    // The job carries the title of its first report, the note's number.
    Enviar(Montar(notas), NomePDFDaPrevia(*notas.first()), u"NFS-e: "_s + notas.first()->Numero);
}

// ordem counts from zero. Given "lote.pdf", the second of three documents (ordem 1, total 3)
// becomes "lote-2.pdf" in the PathPDF folder; a single document keeps "lote.pdf". A name that
// carries its own folder keeps that folder, and ".pdf" is added only when there is no extension.
QString TVIVoNFSeXDANFSeRL::ArquivoPDFPara(const TNFSe &nfse, int ordem, int total) const
{
    const QString dado = NomeDocumento().trimmed();
    // Without a name given, the city's number names a file of the PDF
    // folder, or nothing.
    if (dado.isEmpty())
        return ArquivoPDFDoNumero(nfse);
    QString pasta = PathPDF();
    if (!pasta.endsWith(u'/') && !pasta.endsWith(u'\\'))
        pasta += u'/';
    const QFileInfo fi(dado);
    const bool temPasta = dado.contains(u'/') || dado.contains(u'\\');
    QString base = fi.completeBaseName();
    // One name given for several documents: each gets its own file.
    if (total > 1)
        base += u"-%1"_s.arg(ordem + 1);
    const QString ext = fi.suffix().isEmpty() ? u".pdf"_s : u"."_s + fi.suffix();
    return (temPasta ? fi.path() + u'/' : pasta) + base + ext;
}

void TVIVoNFSeXDANFSeRL::ImprimirDANFSePDF(const TNFSe *NFSe)
{
    const QList<const TNFSe *> notas = Preparar(NFSe);
    m_arquivoPDF.clear();
    QStringList arquivos;
    // Resets m_documentoPDF on every way out, including an exception from writing, so the printer
    // never keeps a pointer to a document after the loop.
    struct Limpar
    {
        const TNFSe *&p;
        ~Limpar() { p = nullptr; }
    } limpar{m_documentoPDF};
    for (qsizetype i = 0; i < notas.size(); ++i) {
        // The dated folder follows the document written (CalcularPathPDF).
        m_documentoPDF = notas[i];
        const QString arquivo = ArquivoPDFPara(*notas[i], int(i), int(notas.size()));
        vx::report::writePdf(Relatorio(*notas[i])->build(), arquivo);
        arquivos << arquivo;
        // Updated after each file, so if a later document fails the list still names those already
        // written.
        m_arquivoPDF = arquivos.join(u"\r\n"_s);
    }
}

void TVIVoNFSeXDANFSeRL::ImprimirDANFSePDF(QIODevice *AStream, const TNFSe *NFSe)
{
    // Checked before Preparar, so a null destination is refused without touching the printer's
    // state.
    if (!AStream)
        throw dfe::EVIVoException(u"Erro ao gerar PDF. Destino não informado"_s);
    const QList<const TNFSe *> notas = Preparar(NFSe);
    vx::report::writePdf(Montar(notas), *AStream);
}

} // namespace vx::nfse
