#pragma once

#include "core/util/Currency.h"
#include "devices/port/TVIVoDevice.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace vx::devices {

// The short serial protocol of Prix price-computing scales: ENQ asks for
// the weight (STX and five characters come back), STX 6 digits ETX sets the
// price per kilogram, SOH 6 digits ETX the tare in grams.
namespace Prix {
constexpr char SOH = 1, STX = 2, ETX = 3, ENQ = 5, ACK = 6, SO = 14, SI = 15, NAK = 21;
// Read time-out of a weight answer, in milliseconds.
constexpr int TempoDeLeitura = 1500;
} // namespace Prix

enum class PesoPrix { Peso, Instavel, Negativo, Sobrecarga, Erro };

// The five characters of a weight answer: the kind and the text to show
// ("1,250", "Instável", …).
PesoPrix DecodificarPesoPrix(const QByteArray &cinco, QString &texto);
// Six digits: 4 of whole reais and 2 of centavos, truncated to centavos.
// A price the frame cannot hold (negative, or 10000,00 and up) is refused
// rather than cut to its last six digits.
QByteArray FormatarPrecoPrix(const Currency &preco);
// Six digits of grams; negative or above 999999 refused.
QByteArray FormatarTaraPrix(qint64 gramas);
QByteArray QuadroPrecoPrix(const Currency &preco);
QByteArray QuadroTaraPrix(qint64 gramas);

// The settings session with one scale: connect, ask the weight, send price
// and tare. Every step is told to `log`; the status and weight texts are
// what the screen shows.
class BalancaPrix
{
public:
    explicit BalancaPrix(std::function<void(const QString &)> log);

    TVIVoDevice &Porta() { return m_porta; }
    bool IsConnected() const { return m_conectado; }
    QString Status() const { return m_status; }
    QString Peso() const { return m_peso; }

    // The speed text is the box's; anything but a number connects at 9600.
    bool Conectar(const QString &porta, const QString &velocidade);
    void Desconectar();
    void LerPeso();
    void ProcessarRespostaBalanca(const QByteArray &resposta);
    // Typed price ("16,58") and tare ("360"); vx::Error for invalid input.
    void EnviarPreco(const QString &texto);
    void EnviarTara(const QString &texto);

    // The ports the search button lists.
    static QStringList PortasDisponiveis(const QString &enderecoRede = QStringLiteral("192.168.0.100"));

private:
    void registrar(const QString &texto);
    void enviar(const QByteArray &quadro, const QString &rotulo, const QString &erro);

    std::function<void(const QString &)> m_log;
    TVIVoDevice m_porta;
    bool m_conectado = false;
    QString m_status = QStringLiteral("Desconectado");
    QString m_peso = QStringLiteral("0,000");
};

} // namespace vx::devices
