#pragma once

#include "tests/support/DbFixture.h"
#include "tests/support/PlatformStandIn.h"

#include <QDateTime>

#include <memory>

namespace vx::test {

// The catalogue and company tables on both engines, a company (code 1) and a
// configuration row pointed at the platform's stand-in, whose CA the
// exchanges trust.
class PlatformTest : public DbTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    PlatformStandIn &plataforma() { return *m_plataforma; }
    // The company's credentials as the platform issued them (secret sealed).
    void ativarEmpresa(const QDateTime &ativacao = QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    // Points the configuration at a broker of the test's own.
    void usarBroker(const MqttBrokerStandIn &broker);
    void inserirItem(int cditem, const QString &ativo = QStringLiteral("S"), int cdemp = 1);
    void inserirSaldos(int quantos, int primeiro = 1);
    QVariant empresa(const QString &coluna);
    QDateTime dataDaEmpresa(const QString &coluna);
    QStringList arquivosDoLog(const QString &filtro) const;

private:
    std::unique_ptr<PlatformStandIn> m_plataforma;
    QByteArray m_caAnterior;
};

} // namespace vx::test
