#pragma once

#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_NFS.h"

#include <QStringList>
#include <functional>

namespace vx {
class IniFile;
class Session;
struct Setting;
}

namespace vx::nfe {
class NotaFiscal;
class TNFe;
class TVIVoNFe;
class TDMEnvioDeNotaFiscal;
}

namespace vx::devices {

class IFonteDANFCe;
class TImpressaoDoDM;
class TVIVoPosPrinter;
struct DadosDoDANFCeTexto;

// The default NFC-e consultation address, when neither the document nor
// the state's table gives one.
const vx::Setting &SettingConsultaNFCePadrao();

// The DANFCe of one NFC-e on the terminal's receipt printer, as the
// terminal settings file (section "CONFIG") sets it: the copy named on a
// print without protocol ("ViaConsumidor", on by default), the summary
// ("DANFCeResumido"), items in one line ("ImprimirItem1Linha"), the items'
// discounts and surcharges ("ImprimirDescAcresItem", off by default), the
// lines between receipts ("Linhas"), the logo file ("Logo", by its path or
// its name in the home's image folder, when the printer can print it) and
// the cash drawer opened afterwards ("AbrirGaveta"). `sistema` and `site`
// are the two footer lines. The printer is configured by the caller.
void ImprimirDANFCeDoTerminal(TVIVoPosPrinter &impressora, const nfe::TNFe &nfe, IFonteDANFCe &fonte,
                              const IniFile &configuracao, const QString &sistema, const QString &site);

// What the print of an issued invoice asks of its caller.
struct AcoesDaImpressaoDoDanfe
{
    std::function<bool(const QString &pergunta)> perguntar;
    std::function<void(const QString &mensagem)> mostrar;
    // "Selecione a NFe": the XML chosen by the operator when the file is
    // missing; empty when cancelled.
    std::function<QString()> escolherArquivo;
    // The DANFE or DANFCe of the print report.
    std::function<void(nfe::NotaFiscal &documento)> imprimirRelatorio;
    // The PDF copy of an NFC-e printed on the receipt printer.
    std::function<void(const TT_NFS &nota)> gerarPdf;
};

// The print of an issued invoice in the terminal's chosen way: the print
// report, the receipt-printer DANFCe, or the text DANFCe line for line.
class TDMImpressaoDoDanfe
{
public:
    TDMImpressaoDoDanfe(Session &session, nfe::TVIVoNFe &componente, nfe::TDMEnvioDeNotaFiscal &envio,
                        TImpressaoDoDM &impressao, const TT_EMP &empresaAtual, const TT_CONFIG &config, int DanfePor,
                        AcoesDaImpressaoDoDanfe acoes);

    QString NomeDoSistema = QStringLiteral("Vendrix");
    // The maker's web address, the DANFCe's last footer line.
    QString Site;

    // Loads the invoice's document back from its file and prints it.
    void imprimirDanfe(TT_NFS &NFS, bool ConfirmarImpressao);
    // The text DANFCe into `NFCe`, then on the receipt printer (or the text
    // file its port names). Errors reach the caller.
    void ImprimirNFCe(TT_NFS &NFS, QStringList &NFCe);

    // The document's part of the text DANFCe, from the component's first
    // document when there is one.
    void PreencherDoDocumento(DadosDoDANFCeTexto &dados) const;

private:
    void imprimirNaImpressora();
    QString arquivoDaNota(TT_NFS &NFS);

    Session &m_session;
    nfe::TVIVoNFe &m_componente;
    nfe::TDMEnvioDeNotaFiscal &m_envio;
    TImpressaoDoDM &m_impressao;
    TT_EMP m_empresaAtual;
    TT_CONFIG m_config;
    int m_danfePor;
    AcoesDaImpressaoDoDanfe m_acoes;
};

} // namespace vx::devices
