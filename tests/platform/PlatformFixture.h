#pragma once

#include "tests/support/DbFixture.h"
#include "tests/support/PlatformStandIn.h"

#include <QDateTime>

#include <memory>

namespace vx::test {

// The member names, in the order the text gives them, of the object at
// `caminho` (a Python subscript such as "['T_ITENS'][0]", empty for the top),
// as read by Python's json module.
QStringList membrosEmOrdem(const QByteArray &json, const QString &caminho = {});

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
