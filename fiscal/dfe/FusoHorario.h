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
    // The shop's state by default: a terminal whose own zone is not the
    // shop's still states the moment as the shop's clock shows it.
    TTimeZoneModoDeteccao ModoDeteccao = TTimeZoneModoDeteccao::tzPCN;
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
    // The moment `quando` as a fiscal document states it for the state `uf`:
    // one that already carries an offset (read from a document or a reply)
    // keeps it; an instant of this machine (its local time, or a zone) is
    // the same instant told in the state's offset under `conf`, whatever the
    // machine's own zone. Invalid stays invalid.
    static QDateTime NaUF(const TTimeZoneConf &conf, const QString &uf, const QDateTime &quando);
    static QDateTime NaUF(const QString &uf, const QDateTime &quando);
    // "2026-03-16T10:30:15-03:00": NaUF's moment as the layouts write it;
    // empty for an invalid moment.
    static QString DataHoraNaUF(const TTimeZoneConf &conf, const QString &uf, const QDateTime &quando);
    static QString DataHoraNaUF(const QString &uf, const QDateTime &quando);
    // The state's zone ("America/Sao_Paulo", "America/Manaus" ...); UTC-3 for an unknown state.
    static QTimeZone ZonaDaUF(const QString &uf);
    static QString FormatarOffset(int segundos);
};

} // namespace vx::dfe
