/*
 * Adapters that join the shell's printing interfaces to the device layer, handing each job on in
 * the form the other side takes.
 */
#include "app/forms/ImpressaoPelosDispositivos.h"

#include "core/shell/DialogosDoMenu.h"
#include "devices/port/TVIVoDevice.h"
#include "devices/port/TrabalhoDeImpressao.h"

#include <QRegularExpression>

namespace vx::app::forms {

bool TPortaDosDispositivos::GravarDestinoEmArquivo(const QString &destino, const QString &texto, bool salvarUltimaImp)
{
    return devices::TImpressaoDoDM::TryWriteTextPrinterDestination(destino, texto, salvarUltimaImp);
}

void TPortaDosDispositivos::Enviar(const QString &porta, const QByteArray &bytes)
{
    devices::ExecutarImpressao([&] {
        devices::TVIVoDevice d;
        d.setPorta(porta.trimmed());
        d.Ativar();
        // A failed send must still deactivate the device, and the exception then goes on to
        // ExecutarImpressao.
        try {
            d.EnviaString(bytes);
        } catch (...) {
            d.Desativar();
            throw;
        }
        d.Desativar();
    });
}

void TCupomDosDispositivos::ImprimirTexto(const QString &porta, const QString &texto)
{
    // Accepts both line endings; "A\r\nB\n" gives A, B and an empty last line.
    static const QRegularExpression fimDeLinha(QStringLiteral("\r\n|\n"));
    m_impressao.ImprimirTexto(texto.split(fimDeLinha), porta);
}

void TImpressaoMatricialDoMenu::Imprimir(const QString &caption, const QStringList &linhas)
{
    m_dialogos.Imprimir(linhas, caption);
}

} // namespace vx::app::forms
