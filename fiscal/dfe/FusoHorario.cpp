#include "fiscal/dfe/FusoHorario.h"

#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>

namespace vx::dfe {

using namespace Qt::StringLiterals;

namespace {

QMutex g_lock;
// Until a component sets its own mode, dates carry their state's offset, as
// the document writer always wrote them.
TTimeZoneConf g_atual = [] {
    TTimeZoneConf c;
    c.ModoDeteccao = TTimeZoneModoDeteccao::tzPCN;
    return c;
}();

// The zone of each state's capital, which every city of the state follows
// except the far west of Amazonas (America/Eirunepe).
struct ZonaUF
{
    const char16_t *uf;
    const char *zona;
};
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
    const QChar sinal = segundos < 0 ? u'-' : u'+';
    const int m = std::abs(segundos) / 60;
    return QStringLiteral("%1%2:%3").arg(sinal).arg(m / 60, 2, 10, QLatin1Char('0')).arg(m % 60, 2, 10, QLatin1Char('0'));
}

QTimeZone FusoHorario::ZonaDaUF(const QString &uf)
{
    for (const ZonaUF &z : kZonas)
        if (uf.compare(QStringView(z.uf), Qt::CaseInsensitive) == 0) {
            QTimeZone tz(z.zona);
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
    const QDateTime t = quando.isValid() ? quando : QDateTime::currentDateTime();
    switch (conf.ModoDeteccao) {
    case TTimeZoneModoDeteccao::tzManual:
        return conf.TimeZoneStr();
    case TTimeZoneModoDeteccao::tzPCN:
        return FormatarOffset(QDateTime(t.date(), t.time(), ZonaDaUF(uf)).offsetFromUtc());
    case TTimeZoneModoDeteccao::tzSistema:
        break;
    }
    return FormatarOffset(QDateTime(t.date(), t.time(), Qt::LocalTime).offsetFromUtc());
}

} // namespace vx::dfe
