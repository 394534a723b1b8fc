#pragma once

#include "fiscal/nfse/print/ModeloFR.h"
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
// fixed names and fields, and the template lays them out (MontagemFR.h).
// FastFile names a template file (".fr3", any letter case) or holds the
// template's text itself. "DANFSe.fr3" (or "DANFSe") with no such file is
// the program's own portrait DANFSe over the same datasets.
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

    // The template FastFile names or holds, read; nothing for the built-in
    // layout. A missing or unreadable one is the printer's own error.
    std::optional<fr::TModeloFR> LerModelo() const;
    QList<const TNFSe *> Notas(const TNFSe *NFSe) const;
    vx::report::Document Preparar(const std::optional<fr::TModeloFR> &modelo, const QList<const TNFSe *> &notas);
    // One document through the template: the named objects the printer
    // shows or hides for it, then the layout.
    vx::report::Document MontarModelo(fr::TModeloFR modelo, const TNFSe &nfse) const;
    void frxReportBeforePrint(fr::TModeloFR &modelo, const TNFSe &nfse, QHash<QString, QString> &qrCodes) const;
    vx::report::TDataSetFR &ds(const QString &nome);

    std::vector<std::unique_ptr<vx::report::TDataSetFR>> m_dataSets;
};

// The portrait DANFSe over the datasets of a template printer.
std::unique_ptr<vx::report::Report> ModeloDANFSe(const TVIVoNFSeXDANFSeFR &fr);

} // namespace vx::nfse
