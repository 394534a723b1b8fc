#pragma once

#include "fiscal/nfse/print/VIVoNFSeXDANFSeClass.h"

#include "core/report/DisplayList.h"

#include <functional>
#include <memory>

namespace vx::nfse {

class TVIVoNFSeXDANFSeRL;

// The layouts of the banded DANFSe, chosen by the city system.
enum class TLayoutDANFSe : std::uint8_t { Retrato, SimplISS, ISSNet };

// One layout of one document. Printing reads the document only: every value
// a layout derives (item totals, the net value, the codes listed) is
// computed for the print and never written back.
class TfrlXDANFSeRL
{
public:
    TfrlXDANFSeRL(const TVIVoNFSeXDANFSeRL &danfse, const TNFSe &nfse, const IProvedorNFSe &provedor);
    virtual ~TfrlXDANFSeRL();

    // The report of the document (A4, 1/96-inch units).
    std::unique_ptr<vx::report::Report> Montar();

    // The line-break marker of this print (the provider's), applied to the
    // free texts; empty leaves them as they are.
    QString QuebraDeLinha() const;
    QString TrocarQuebras(const QString &texto) const;

    // Texts every layout prints alike.
    static QString NumeroDaNota(const QString &numero);      // 11 digits, zeros when not a number
    static QString DataDeEmissao(const QDateTime &data);     // the time only when the hour is not 0
    static QString Competencia(const QDateTime &data, bool completa);
    // The printer's mark, a cancellation date, or a cancelled note or RPS.
    bool MostraCancelada() const;
    // The printed provider's address in three lines: street, district and
    // city, phone and e-mail.
    QString EnderecoDoPrestador() const;
    // The print switches of this document: what its read found, else the
    // provider's settings.
    bool DetalharServico() const;
    bool ImprimirLocalPrestServ() const;

protected:
    virtual void PrepararRelatorio(vx::report::Report &r) = 0;

    const TVIVoNFSeXDANFSeRL &fpDANFSe;
    const TNFSe &fpNFSe;
    const IProvedorNFSe &fpProvedor;
};

// The banded-report DANFSe printer the program links to its NFS-e component:
// the ISSNet layout for proISSNet, the SimplISS layout for proSimplISS and the
// portrait one for every other system; a list prints as one job with page
// numbers restarted per document, or one PDF file per document.
class TVIVoNFSeXDANFSeRL : public TVIVoNFSeXDANFSeClass
{
public:
    TVIVoNFSeXDANFSeRL();
    ~TVIVoNFSeXDANFSeRL() override;

    bool DetalharServico = false;
    int TamanhoLogoHeight = 0;
    int TamanhoLogoWidth = 0;

    void ImprimirDANFSe(const TNFSe *NFSe = nullptr) override;
    // One file per document, "<id>-nfse.pdf" in PathPDF; a NomeDocumento set
    // for a list numbers the files ("nome-1.pdf", "nome-2.pdf") instead of
    // writing each over the last. ArquivoPDF lists every file written.
    void ImprimirDANFSePDF(const TNFSe *NFSe = nullptr) override;
    // One PDF holding every document, each with its own page numbers.
    void ImprimirDANFSePDF(QIODevice *AStream, const TNFSe *NFSe = nullptr) override;

    // The laid-out job of the documents (what print, preview and PDF show).
    vx::report::Document Montar(const QList<const TNFSe *> &notas);


    using TClasseLayout = std::function<std::unique_ptr<TfrlXDANFSeRL>(const TVIVoNFSeXDANFSeRL &, const TNFSe &,
                                                                       const IProvedorNFSe &)>;
    static TLayoutDANFSe LayoutDoProvedor(TnfseProvedor provedor);
    static TClasseLayout ClasseLayout(TLayoutDANFSe layout);

    // The PDF file of a document, by the name rule of the printer.
    QString ArquivoPDFPara(const TNFSe &nfse, int ordem, int total) const;

private:
    // Provider from the component; the documents to print.
    QList<const TNFSe *> Preparar(const TNFSe *NFSe);
    std::unique_ptr<vx::report::Report> Relatorio(const TNFSe &nfse);

};

} // namespace vx::nfse
