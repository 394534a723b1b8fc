#pragma once

#include "core/shell/ImpressaoDeTexto.h"
#include "devices/escpos/TImpressaoDoDM.h"

namespace vx::shell {
class IDialogosDoMenu;
}

namespace vx::app::forms {

// The print dialog's ports are those of the receipt-printer layer: device
// files, serial lines, "TCP:host:port", "RAW:queue" and the text files
// below the Vendrix home, each job run away from the user-interface thread.
class TPortaDosDispositivos final : public shell::IPortaDeImpressao
{
public:
    bool GravarDestinoEmArquivo(const QString &destino, const QString &texto, bool salvarUltimaImp) override;
    void Enviar(const QString &porta, const QByteArray &bytes) override;
};

// The 40-column mode: the data module's receipt printer, set up for the
// chosen port from the terminal settings.
class TCupomDosDispositivos final : public shell::IImpressoraDeCupom
{
public:
    explicit TCupomDosDispositivos(devices::TImpressaoDoDM &impressao) : m_impressao(impressao) {}
    void ImprimirTexto(const QString &porta, const QString &texto) override;

private:
    devices::TImpressaoDoDM &m_impressao;
};

// The receipts of the data module that go to a text printer reach the
// shell's print dialog through this.
class TImpressaoMatricialDoMenu final : public devices::IImpressaoMatricial
{
public:
    explicit TImpressaoMatricialDoMenu(shell::IDialogosDoMenu &dialogos) : m_dialogos(dialogos) {}
    void Imprimir(const QString &caption, const QStringList &linhas) override;

private:
    shell::IDialogosDoMenu &m_dialogos;
};

} // namespace vx::app::forms
