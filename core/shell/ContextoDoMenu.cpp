/*
 * Supplies the fallback behaviour of the menu's dialog interface and maps colour numbers to
 * colours. A dialog the implementing class does not override raises an Error when called, and the
 * default print port refuses to send, so a missing service surfaces at its first use.
 */
#include "core/shell/ContextoDoMenu.h"

#include "core/shell/IComandasDaAgenda.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/ImpressaoDeTexto.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/util/Error.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>

namespace vx::shell {

IContextoDoMenu::~IContextoDoMenu() = default;
IComandasDaAgenda::~IComandasDaAgenda() = default;
IDialogosDoMenu::~IDialogosDoMenu() = default;

void IDialogosDoMenu::SegundaViaPed(int, int)
{
    throw Error(RegistroDeTelas::MensagemNaoDisponivel(QStringLiteral("Segunda Via de Pedido")));
}

void IDialogosDoMenu::SegundaViaTroca(const QString &, const QString &)
{
    throw Error(RegistroDeTelas::MensagemNaoDisponivel(QStringLiteral("Segunda Via de Troca")));
}

void IDialogosDoMenu::ImprimirPedidoGrafico(int, int, ImpressoGrafico)
{
    throw Error(RegistroDeTelas::MensagemNaoDisponivel(QStringLiteral("Relatório do Pedido")));
}

bool IDialogosDoMenu::AutenticarEnvio(int, QString &, QString &)
{
    // Throwing leaves both output strings untouched, and the caller cannot mistake a missing
    // dialog for a false result.
    throw Error(RegistroDeTelas::MensagemNaoDisponivel(QStringLiteral("Autenticação do Envio")));
}

std::optional<VendedorConfirmado> IDialogosDoMenu::ConfirmarVendedor()
{
    throw Error(RegistroDeTelas::MensagemNaoDisponivel(QStringLiteral("Confirmação do Vendedor")));
}

namespace {

class SemPortaDeImpressao final : public IPortaDeImpressao
{
public:
    bool GravarDestinoEmArquivo(const QString &, const QString &, bool) override { return false; }
    void Enviar(const QString &porta, const QByteArray &) override
    {
        // The data is dropped, so the error names the port that was asked for.
        throw Error(QStringLiteral("Nenhuma saída de impressão disponível para %1.").arg(porta));
    }
};

} // namespace

IPortaDeImpressao &IDialogosDoMenu::PortaDeImpressao()
{
    // One stateless instance serves every caller, and being static it keeps the returned reference
    // valid.
    static SemPortaDeImpressao semPorta;
    return semPorta;
}

QColor cor(int nr)
{
    static constexpr std::array<QRgb, 16> cores{0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                                0x008080, 0x808080, 0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00,
                                                0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    // Numbers start at 1 while the array starts at 0: 10 reads cores[9], 0xFF0000, pure red.
    if (nr >= 1 && nr <= 16)
        return QColor(cores[size_t(nr - 1)]);
    if (nr == 17)
        return QGuiApplication::palette().color(QPalette::ToolTipBase);
    // Zero, negatives and numbers above 17 get the same navy as number 5.
    return QColor(0x000080);
}

} // namespace vx::shell
