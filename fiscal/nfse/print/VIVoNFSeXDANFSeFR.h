#pragma once

#include "fiscal/nfse/print/VIVoNFSeXDANFSeClass.h"

#include "core/report/DataSetFR.h"
#include "core/report/DisplayList.h"

#include <memory>
#include <optional>

namespace vx::nfse {

class EVIVoNFSeXDANFSeFR : public dfe::EVIVoException
{
public:
    using dfe::EVIVoException::EVIVoException;
};

// The DANFSe through a template: the document goes into ten datasets of
// fixed names and fields, and the layout the template name selects lays
// them out. The program's layouts stand in for the report pack's templates:
// "DANFSe.fr3" is the portrait DANFSe over the datasets, and a template file
// of the report pack itself is refused with the list of what there is.
class TVIVoNFSeXDANFSeFR : public TVIVoNFSeXDANFSeClass
{
public:
    TVIVoNFSeXDANFSeFR();
    ~TVIVoNFSeXDANFSeFR() override;

    QString FastFile;
    int EspessuraBorda = 1;
    bool IncorporarFontesPdf = false;
    bool IncorporarBackgroundPdf = false;

    // Every document of the component (or the one given) in one job.
    void ImprimirDANFSe(const TNFSe *NFSe = nullptr) override;
    // One file per document, "<id>-nfse.pdf" in PathPDF; a NomeDocumento set
    // for a list numbers the files. ArquivoPDF lists every file written.
    void ImprimirDANFSePDF(const TNFSe *NFSe = nullptr) override;
    // One PDF of the document given, or of every document of the component.
    void ImprimirDANFSePDF(QIODevice *AStream, const TNFSe *NFSe = nullptr) override;
    // The job of every document; nothing when FastFile is empty.
    std::optional<vx::report::Document> PreparedReport();

    // The ten datasets of one document (what a layout reads). The document
    // is read only: the net value a city left out is derived here.
    void CarregarDados(const TNFSe &nfse);
    const vx::report::TDataSetFR &DataSet(const QString &nome) const;
    // The names the built-in layouts are selected by.
    static QStringList ModelosDisponiveis();


private:
    void CarregarIdentificacao(const TNFSe &n);
    void CarregarPrestador(const TNFSe &n);
    void CarregarTomador(const TNFSe &n);
    void CarregarIntermediario(const TNFSe &n);
    void CarregarServicos(const TNFSe &n);
    void CarregarItensServico(const TNFSe &n);
    void CarregarParametros(const TNFSe &n);
    void CarregarTransportadora(const TNFSe &n);
    void CarregarCondicaoPagamento(const TNFSe &n);
    void CarregarParcelas(const TNFSe &n);

    // Checks FastFile and returns the layout it selects.
    void VerificarModelo() const;
    QList<const TNFSe *> Notas(const TNFSe *NFSe) const;
    vx::report::Document Preparar(const QList<const TNFSe *> &notas);
    vx::report::TDataSetFR &ds(const QString &nome);

    std::vector<std::unique_ptr<vx::report::TDataSetFR>> m_dataSets;
};

// The portrait DANFSe over the datasets of a template printer.
std::unique_ptr<vx::report::Report> ModeloDANFSe(const TVIVoNFSeXDANFSeFR &fr);

} // namespace vx::nfse
