/*
 * Finds the UTC offset a fiscal date carries and restates instants in it. The overloads without a
 * configuration take a copy of the process-wide one and call those that receive it. OffsetUF reads
 * its time as a wall clock in the chosen zone, whereas NaUF keeps the instant and changes the
 * clock reading; DataHoraNaUF writes NaUF's result as text.
 */
#include "fiscal/dfe/FusoHorario.h"

#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>

namespace vx::dfe {

using namespace Qt::StringLiterals;

namespace {

// Guards g_atual. Definir and Atual copy the whole structure under it, so a reader never sees a
// half-written setting.
QMutex g_lock;
// Until a component sets its own mode, dates carry their state's offset.
TTimeZoneConf g_atual;

// The zone of each state's capital, which every city of the state follows
// except the far west of Amazonas (America/Eirunepe).
struct ZonaUF
{
    const char16_t *uf;
    const char *zona;
};
// ZonaDaUF searches this in order; a code not listed, such as EX, ends with its fixed UTC-3.
constexpr ZonaUF kZonas[] = {
    {u"AC", "America/Rio_Branco"}, {u"AL", "America/Maceio"},     {u"AM", "America/Manaus"},
    {u"AP", "America/Belem"},      {u"BA", "America/Bahia"},      {u"CE", "America/Fortaleza"},
    {u"DF", "America/Sao_Paulo"},  {u"ES", "America/Sao_Paulo"},  {u"GO", "America/Sao_Paulo"},
    {u"MA", "America/Fortaleza"},  {u"MG", "America/Sao_Paulo"},  {u"MS", "America/Campo_Grande"},
    {u"MT", "America/Cuiaba"},     {u"PA", "America/Belem"},      {u"PB", "America/Fortaleza"},
    {u"PE", "America/Recife"},     {u"PI", "America/Fortaleza"},  {u"PR", "America/Sao_Paulo"},
    {u"RJ", "America/Sao_Paulo"},  {u"RN", "America/Fortaleza"},  {u"RO", "America/Porto_Velho"},
    {u"RR", "America/Boa_Vista"},  {u"RS", "America/Sao_Paulo"},  {u"SC", "America/Sao_Paulo"},
    {u"SE", "America/Maceio"},     {u"SP", "America/Sao_Paulo"},  {u"TO", "America/Araguaina"},
};

} // namespace

void TTimeZoneConf::setTimeZoneStr(const QString &offset)
{
    // Hours run from 00 to 14 and both parts need two digits, so "-3:00" is refused. NaUF cuts the
    // stored text at fixed positions and relies on this form.
    static const QRegularExpression forma(u"^[+-](0\\d|1[0-4]):[0-5]\\d$"_s);
    if (forma.match(offset.trimmed()).hasMatch())
        m_manual = offset.trimmed();
}

void FusoHorario::Definir(const TTimeZoneConf &conf)
{
    QMutexLocker l(&g_lock);
    g_atual = conf;
}

TTimeZoneConf FusoHorario::Atual()
{
    QMutexLocker l(&g_lock);
    return g_atual;
}

QString FusoHorario::FormatarOffset(int segundos)
{
    // The sign is taken apart because the division works on the absolute value: -12600 seconds is
    // 210 minutes, written "-03:30".
    const QChar sinal = segundos < 0 ? u'-' : u'+';
    const int m = std::abs(segundos) / 60;
    return QStringLiteral("%1%2:%3").arg(sinal).arg(m / 60, 2, 10, QLatin1Char('0')).arg(m % 60, 2, 10, QLatin1Char('0'));
}

QTimeZone FusoHorario::ZonaDaUF(const QString &uf)
{
    for (const ZonaUF &z : kZonas)
        if (uf.compare(QStringView(z.uf), Qt::CaseInsensitive) == 0) {
            QTimeZone tz(z.zona);
            // A system without this zone in its tz data falls through to the fixed offset.
            if (tz.isValid())
                return tz;
        }
    return QTimeZone(-3 * 3600);
}

QString FusoHorario::OffsetUF(const QString &uf, const QDateTime &quando)
{
    return OffsetUF(Atual(), uf, quando);
}

QString FusoHorario::OffsetUF(const TTimeZoneConf &conf, const QString &uf, const QDateTime &quando)
{
    // An invalid moment stands for now.
    const QDateTime t = quando.isValid() ? quando : QDateTime::currentDateTime();
    switch (conf.ModoDeteccao) {
    case TTimeZoneModoDeteccao::tzManual:
        return conf.TimeZoneStr();
    case TTimeZoneModoDeteccao::tzPCN:
        // Only the date and clock time of `quando` are used, set anew in the state's zone. For SP,
        // 15 January 2018 gives "-02:00" (summer time) and 15 July 2018 gives "-03:00".
        return FormatarOffset(QDateTime(t.date(), t.time(), ZonaDaUF(uf)).offsetFromUtc());
    case TTimeZoneModoDeteccao::tzSistema:
        break;
    }
    return FormatarOffset(QDateTime(t.date(), t.time(), Qt::LocalTime).offsetFromUtc());
}

QDateTime FusoHorario::NaUF(const TTimeZoneConf &conf, const QString &uf, const QDateTime &quando)
{
    if (!quando.isValid())
        return {};
    // Such a moment already states its offset, so converting it would alter what the document
    // said.
    if (quando.timeSpec() == Qt::OffsetFromUTC || quando.timeSpec() == Qt::UTC)
        return quando;
    int segundos = 0;
    switch (conf.ModoDeteccao) {
    case TTimeZoneModoDeteccao::tzManual: {
        // The setting keeps only the form "-03:00".
        const QString t = conf.TimeZoneStr();
        // "-03:30" gives 3 × 3600 + 30 × 60 = 12600, then the minus.
        segundos = (t.mid(1, 2).toInt() * 3600 + t.mid(4, 2).toInt() * 60) * (t.startsWith(u'-') ? -1 : 1);
        break;
    }
    case TTimeZoneModoDeteccao::tzPCN:
        // Here `quando` is an instant, so the zone is asked directly instead of through the clock
        // reading.
        segundos = ZonaDaUF(uf).offsetFromUtc(quando);
        break;
    case TTimeZoneModoDeteccao::tzSistema:
        segundos = quando.toLocalTime().offsetFromUtc();
        break;
    }
    // The instant stays the same: 10:30 at -03:00 becomes 09:30 at -04:00.
    return quando.toOffsetFromUtc(segundos);
}

QDateTime FusoHorario::NaUF(const QString &uf, const QDateTime &quando)
{
    return NaUF(Atual(), uf, quando);
}

QString FusoHorario::DataHoraNaUF(const TTimeZoneConf &conf, const QString &uf, const QDateTime &quando)
{
    const QDateTime t = NaUF(conf, uf, quando);
    if (!t.isValid())
        return {};
    // The format has no offset field, so the offset is appended.
    return t.toString(u"yyyy-MM-ddTHH:mm:ss"_s) + FormatarOffset(t.offsetFromUtc());
}

QString FusoHorario::DataHoraNaUF(const QString &uf, const QDateTime &quando)
{
    return DataHoraNaUF(Atual(), uf, quando);
}

} // namespace vx::dfe
