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

// The printer markup of a tagged text turned into plain lines, for a text
// printed into a file: "</linha_simples>" a line of 48 "-", "</linha_dupla>"
// a line of 48 "=", "</corte_total>" two line breaks, "<qrcode>" the words
// "QR Code: "; control characters other than TAB, LF and CR are removed.
QString TextoSemMarcacao(const QString &texto);

// A destination that names a file (ending ".txt", ".log" or ".prn", in any
// letter case, once trimmed).
bool EhDestinoEmArquivo(const QString &destino);
// The file such a destination stands for, below the Vendrix home: a relative
// name (with "/" or "\"; a Windows drive is dropped) is taken from the home;
// an absolute path must already lie below it. vx::Error otherwise, and for
// a name that climbs out with "..".
QString ArquivoDoDestino(const QString &destino);

// TDM.TryWriteTextPrinterDestination: for a file destination writes the
// text without its markup (windows-1252, the folder created when missing)
// and, when asked, the same text to "UltimaImp.txt"; true. Any other
// destination: nothing is written and the result is false. File errors
// raise vx::Error.
bool TryWriteTextPrinterDestination(const QString &destino, const QString &texto, bool salvarUltimaImp);

// Sends a print job to the port a printer's register row names. The
// receipt-printer layer of the devices offers its own ports through this
// interface; PortaDeImpressaoPadrao is the program's own.
class IPortaDeImpressao
{
public:
    virtual ~IPortaDeImpressao();
    // Sends every byte; vx::Error when the port cannot be opened or written.
    virtual void Enviar(const QString &porta, const QByteArray &bytes) = 0;
};

// The ports a text printer is found on:
//   "*.txt", "*.log", "*.prn"    a file below the Vendrix home (ArquivoDoDestino)
//   /dev/usb/lp*, /dev/lp*       USB and parallel printers ("LPT1" is /dev/lp0)
//   /dev/ttyS*, /dev/ttyUSB*, /dev/ttyACM*, /dev/pts/*
//                                serial lines ("COM1" is /dev/ttyS0); bytes
//                                leave unchanged (no LF to CR LF)
//   "TCP:host:port", "host:port", "TCP:host" (port 9100)
//                                a network printer
//   "RAW:queue"                  a raw job to a CUPS queue (lp -d queue -o raw)
// Any other name is refused, so a port name never writes to a disk or to
// another kind of device.
class PortaDeImpressaoPadrao final : public IPortaDeImpressao
{
public:
    enum class Tipo { Nenhum, Arquivo, Dispositivo, Tcp, FilaCups };
    struct Destino
    {
        Tipo tipo = Tipo::Nenhum;
        QString caminho; // file or device
        QString host;
        quint16 porta = 0;
        QString fila;
    };
    // What a port name stands for (Tipo::Nenhum when it is none of the above).
    static Destino Interpretar(const QString &porta);

    // Time-out of a connection and of a write that does not progress.
    int tempoLimiteMs = 10000;

    void Enviar(const QString &porta, const QByteArray &bytes) override;
};

// The print mode "MODO TEXTO 40 cols": the text goes through the receipt
// printer of the terminal (its model, speed and code page from the terminal
// settings), which the devices layer provides.
class IImpressoraDeCupom
{
public:
    virtual ~IImpressoraDeCupom();
    // The cleaned text on the receipt printer at `porta`: a line feed and a
    // partial cut, the text with its tags, then ESC "w". vx::Error on failure.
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
