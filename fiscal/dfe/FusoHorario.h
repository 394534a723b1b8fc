#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <cstdint>

namespace vx::dfe {

// How the UTC offset written into fiscal dates is found: the system's own
// zone, the state's zone from the tz data (which knows the years Brazil kept
// summer time), or an offset typed by the user.
enum class TTimeZoneModoDeteccao : std::uint8_t { tzSistema, tzPCN, tzManual };

struct TTimeZoneConf
{
    TTimeZoneModoDeteccao ModoDeteccao = TTimeZoneModoDeteccao::tzSistema;
    QString TimeZoneStr() const { return m_manual; }
    // Taken only in the form "-03:00"; anything else leaves the value as it was.
    void setTimeZoneStr(const QString &offset);

private:
    QString m_manual = QStringLiteral("-03:00");
};

class FusoHorario
{
public:
    // The process-wide setting that the document and message writers read.
    static void Definir(const TTimeZoneConf &conf);
    static TTimeZoneConf Atual();

    // "-03:00": the offset of the state `uf` at the wall-clock time `quando`.
    static QString OffsetUF(const QString &uf, const QDateTime &quando);
    static QString OffsetUF(const TTimeZoneConf &conf, const QString &uf, const QDateTime &quando);
    // The state's zone ("America/Sao_Paulo", "America/Manaus" ...); UTC-3 for an unknown state.
    static QTimeZone ZonaDaUF(const QString &uf);
    static QString FormatarOffset(int segundos);
};

} // namespace vx::dfe
