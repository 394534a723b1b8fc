#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace vx {
class Session;
}

namespace vx::shell {
class IPortaDeImpressao;
}

namespace vx::sales {

// EnviarImpressaoPedido: a text printout straight to the counter printer of
// the company (T_EMP.IMPRESSORAPDV), without the print dialog. The files it
// leaves in the Vendrix home, in windows-1252 with CR LF:
//   "DefPrn.txt"       the printer, then ESC "m" and ESC "w" (the print
//                      dialog offers that printer next);
//   "ImpressaoPDV.txt" a copy of what was sent;
//   "PedPDV.txt"       the printout, when the printer could not take it.
class ImpressoraDoPdv
{
public:
    static QString MensagemDeFalha() { return QStringLiteral("Impressora não encontrada ou desligada!!!"); }

    // `ocultarProgresso` takes down the progress window left up by the work
    // that led here, when there is no printer to send to.
    ImpressoraDoPdv(Session &session, shell::IPortaDeImpressao &porta, std::function<void(const QString &)> aviso,
                    std::function<void()> ocultarProgresso = {});

    // True when the printer (or the file it names) got the printout. No
    // printer configured (the progress window is hidden) or an empty
    // printout: nothing is sent, false. A
    // printer that cannot be opened or written: MensagemDeFalha(), false,
    // and the printout is kept in "PedPDV.txt". A copy that cannot be
    // written is told the same way (once), and the printer still gets it.
    bool EnviarImpressaoPedido(int cdemp, const QStringList &texto);

private:
    Session &m_session;
    shell::IPortaDeImpressao &m_porta;
    std::function<void(const QString &)> m_aviso;
    std::function<void()> m_ocultarProgresso;
};

} // namespace vx::sales
