/*
 * Gets one weight in kilograms from the counter's scale, or from the cashier when the scale gives
 * none. PegarPeso repeats open, read and close on a port held by reference, so the port must
 * outlive this object. A reading above zero ends the loop at once; otherwise the cashier chooses
 * between another attempt and DigitarPeso.
 */
#include "sales/forms/PesoDaBalanca.h"

#include "core/ui/WidgetDialogService.h"
#include "core/util/Currency.h"
#include "devices/scale/LeituraDaBalanca.h"

#include <QCoreApplication>
#include <QInputDialog>

namespace vx::sales {

const QString PesoDaBalanca::MensagemErroNaPorta = QStringLiteral("Erro na abertura da porta COM da Balança!");
// The line breaks of the original text were carriage returns; shown here
// as the platform's line breaks.
const QString PesoDaBalanca::PerguntaDaLeitura = QStringLiteral(
    "*** ERRO NA LEITURA DO PESO DA BALANÇA *** \n\nO Sistema não conseguiu ler o peso da Balança.\n"
    "Você pode retirar o peso e colocar novamente para nova tenta-\ntiva de leitura do peso da balança. "
    "Caso não consiga ler o peso\nda balança, você poder  digitar o peso do produto.\n\n\n"
    "[SIM] -> Para digitar o peso do produto\n[NÃO] -> Para nova tentativa de ler o peso na balança");

PesoDaBalanca::PesoDaBalanca(devices::IPortaDaBalanca &porta, QString pastaDoPrograma)
    : m_porta(porta), m_pasta(pastaDoPrograma.isEmpty() ? QCoreApplication::applicationDirPath() : pastaDoPrograma)
{
}

int PesoDaBalanca::AbrirPorta()
{
    const devices::ConfiguracaoDaBalanca c = devices::LerConfiguracaoDaBalanca(m_pasta);
    return m_porta.AbrePorta(c.porta, c.velocidade, c.bits, c.paridade);
}

double PesoDaBalanca::PegarPeso()
{
    // An attempt without a weight leaves the loop only on the cashier's yes, and then whatever
    // DigitarPeso gives is returned, 0 included.
    for (;;) {
        double peso = 0;
        if (AbrirPorta() == 1) {
            QByteArray texto;
            if (m_porta.PegaPeso(1, texto, QByteArray()) == 1)
                peso = devices::PesoEmQuilos(texto);
            // Closed before any question is shown, since the next attempt opens the port again; a
            // port that did not open is not closed.
            m_porta.FechaPorta();
        } else {
            MostraErro(MensagemErroNaPorta);
        }
        if (peso > 0)
            return peso;
        if (MensagemSimNao(PerguntaDaLeitura) == 1)
            return DigitarPeso();
    }
}

double PesoDaBalanca::DigitarPeso()
{
    QInputDialog d(m_dono);
    d.setObjectName(QStringLiteral("DigitarPeso"));
    d.setWindowTitle(QStringLiteral("Peso na balança"));
    d.setLabelText(QStringLiteral("Informe o peso"));
    d.setTextValue(QStringLiteral("0"));
    if (d.exec() != QDialog::Accepted)
        return 0;
    const QString t = d.textValue().trimmed();
    bool numero = !t.isEmpty();
    // Only digits and commas go on to the parse: "1,250" does, while "1.250", "-2" and "2 kg" give
    // 0.
    for (QChar c : t)
        numero = numero && (c.isDigit() || c == u',');
    const std::optional<Currency> v = numero ? Currency::parse(t) : std::nullopt;
    return v ? v->toDouble() : 0;
}

} // namespace vx::sales
