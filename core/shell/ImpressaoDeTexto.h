#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vx::shell {

// Makes any text safe for a text or receipt printer. First typographic
// quotes become "'" and the plain double quote, en and em dashes "-", the
// bullet "*", the ellipsis "..." and the no-break space a blank; then every
// character other than TAB, LF, CR, SO, SI, DC2, ESC, 32-126 and 160-255
// (form feed and vertical tab included) becomes "?". What is left is one
// byte per character in windows-1252, the code page the printers get.
QString LimparTextoParaImpressao(const QString &texto);

// Where the print dialog's text goes once a printer is chosen: the ports a
// printer's register row names. The receipt-printer layer of the devices
// gives them (device files, serial lines, network printers, CUPS queues and
// the text files below the Vendrix home) through this interface.
class IPortaDeImpressao
{
public:
    virtual ~IPortaDeImpressao();
    // TDM.TryWriteTextPrinterDestination: a destination naming a ".txt",
    // ".log" or ".prn" file gets the text with its printer markup turned
    // into plain lines (and "UltimaImp.txt" the same when asked): true. Any
    // other destination: nothing is written, false. vx::Error when the file
    // cannot be written or lies outside the Vendrix home.
    virtual bool GravarDestinoEmArquivo(const QString &destino, const QString &texto, bool salvarUltimaImp) = 0;
    // Sends every byte to the port; vx::Error when it cannot be opened or
    // written, or when the name is no port.
    virtual void Enviar(const QString &porta, const QByteArray &bytes) = 0;
};

// The print mode "MODO TEXTO 40 cols": the text goes through the receipt
// printer of the terminal (its model, speed and code page from the terminal
// settings), which the devices layer provides.
class IImpressoraDeCupom
{
public:
    virtual ~IImpressoraDeCupom();
    // The cleaned text on the receipt printer at `porta`, its tags decoded,
    // then the paper cut. vx::Error on failure.
    virtual void ImprimirTexto(const QString &porta, const QString &texto) = 0;
};

// What the print dialog does with a text once a printer is chosen, and the
// terminal's files around it: "DefPrn.txt" (the printer used last) and
// "UltimaImp.txt" (the last text printed) in the Vendrix home, both in
// windows-1252.
class ImpressaoMatricial
{
public:
    static constexpr const char *Modo40Colunas = "MODO TEXTO 40 cols";

    ImpressaoMatricial(IPortaDeImpressao &porta, IImpressoraDeCupom *cupom);

    // The lines joined with CR LF (one after the last too), cleaned.
    static QString TextoDoConteudo(const QStringList &conteudo);
    static QString ArquivoDefPrn();
    static QString ArquivoUltimaImp();
    // The first line of "DefPrn.txt"; empty when there is none.
    static QString ImpressoraPadrao();
    // The print mode of the terminal: line 1 of "cfl.sys".
    static QString ModoDeImpressao();

    // The print to the printer at `local` (OK of the dialog): "DefPrn.txt"
    // names it from now on and "UltimaImp.txt" is removed; then a file
    // destination gets the text without markup (and "UltimaImp.txt" the
    // same); else in the 40-column mode the receipt printer prints it;
    // else the port gets the text and CR LF in windows-1252 — an empty text
    // sends nothing. "UltimaImp.txt" keeps what was printed. vx::Error when
    // the port or the receipt printer fails.
    void Imprimir(const QString &local, const QString &textoLimpo, const QString &modo);

private:
    IPortaDeImpressao &m_porta;
    IImpressoraDeCupom *m_cupom;
};

} // namespace vx::shell
