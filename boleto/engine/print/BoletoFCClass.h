#pragma once

#include "boleto/engine/Boleto.h"
#include "core/util/QtForward.h"

#include <QImage>
#include <QString>

#include <functional>

namespace vx::boleto {

enum class BolLayOut {
    lPadrao, lCarne, lFatura, lPadraoEntrega, lReciboTopo, lPadraoEntrega2, lFaturaDetal, lTermica80mm,
    lPadraoPIX, lPrestaServicos, lCarneA5
};
enum class BoletoFCFiltro { fiNenhum, fiPDF, fiHTML, fiJPG };

// The printing settings shared by the banded and the template components,
// the two-way link with the boleto component, the checks before any output
// and the exports (PDF, HTML, JPEG), which set filter and file name for one
// run of the concrete component and put everything back afterwards.
class BoletoFCClass : public ImpressaoDeBoletos
{
public:
    BoletoFCClass();
    ~BoletoFCClass() override;
    BoletoFCClass(const BoletoFCClass &) = delete;
    BoletoFCClass &operator=(const BoletoFCClass &) = delete;

    // Linking one side links the other; destroying either clears the link.
    Boleto *VIVoBoleto() const { return m_boleto; }
    void setVIVoBoleto(Boleto *boleto);

    BolLayOut LayOut = BolLayOut::lPadrao;
    BoletoFCFiltro Filtro = BoletoFCFiltro::fiNenhum;
    bool MostrarPreview = true;
    bool MostrarSetup = true;
    bool MostrarProgresso = true;
    QString PrinterName;
    QString SoftwareHouse;
    QString TituloPreview;
    QString PdfSenha;
    bool AlterarEscalaPadrao = false;
    int NovaEscala = 96;
    double MargemSuperior = 0, MargemInferior = 0, MargemEsquerda = 0, MargemDireita = 0;
    bool CalcularNomeArquivoPDFIndividual = true;
    // Supplies the bank logo instead of the logo folder.
    std::function<void(QImage &, int numeroBanco)> OnObterLogo;

    int NumCopias() const { return m_copias; }
    void setNumCopias(int n) { m_copias = n < 0 ? 0 : n; }
    int IndiceImprimirIndividual() const override { return m_indice; }
    void setIndiceImprimirIndividual(int i) { m_indice = i; }

    // Stored trimmed; read as a full path: the folder of the name (the
    // Vendrix home when it has none) and its file ("boleto" when none).
    QString NomeArquivo() const override;
    void setNomeArquivo(const QString &nome);
    // Stored trimmed without trailing separators; empty reads as the
    // Vendrix home's "Boleto/Logos".
    QString DirLogo() const;
    void setDirLogo(const QString &pasta);
    // The logo of the current bank: <folder>/<bank number, 3 digits>.png, else .bmp.
    QString ArquivoLogo() const;
    void CarregaLogo(QImage &imagem, int numeroBanco) const;

    QString DefineAceiteImpressao(const Titulo &t) const;
    // "Boleto - <bank> Ag:<agency>-<digit> Conta:<account>-<digit>".
    QString TituloRelatorio() const;
    QString NomeDoPdfIndividual(int indice) const override;

    // The checks every output starts with.
    void ChecarImpressao() const;
    void ChecarImpressao(const QIODevice *stream) const;

    // The contract with the component; the component is the linked one.
    bool layoutCarne() const override;
    void Imprimir(const Boleto &boleto) override;
    QString GerarPDF(const Boleto &boleto) override;
    QString GerarHTML(const Boleto &boleto) override;
    void componenteDestruido(const Boleto &boleto) override;

    // Prints, previews or exports by Filtro.
    virtual void Imprimir() = 0;
    // The PDF into a stream (Filtro must be PDF).
    virtual void Imprimir(QIODevice &stream) = 0;

    QString GerarPDF();
    QString GerarPDF(int indice);
    void GerarPDF(QIODevice &stream);
    void GerarPDF(int indice, QIODevice &stream);
    QString GerarHTML();
    QString GerarJPG();

protected:
    const Boleto &boletoLigado() const;

private:
    QString exportar(BoletoFCFiltro filtro, const QString &extensao);

    Boleto *m_boleto = nullptr;
    int m_copias = 1;
    int m_indice = -1;
    QString m_nomeArquivo;
    mutable QString m_caminhoCompleto;
    QString m_dirLogo;
};

} // namespace vx::boleto
