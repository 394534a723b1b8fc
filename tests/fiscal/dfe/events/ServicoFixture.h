#pragma once

#include "SefazFixture.h"

#include "core/util/Clock.h"
#include "tests/support/DbFixture.h"

namespace vx::nfe::test {

// The component of the DF-e service tests, whose endpoint table also sends
// the national environment, SVRS and the contingency authorities' events and
// distribution to the stand-in; dates written with São Paulo's offset.
class EventosFixture : public ComponenteFixture
{
protected:
    void SetUp() override;
};

// The same component and stand-in for fixtures that are something else
// (the database tests on both engines).
class AmbienteDeServicos : public EventosFixture
{
public:
    void TestBody() override {}
    void preparar() { SetUp(); }
    // More sections of the endpoint table sent to the stand-in ("NFe_SC_H").
    void servirTambem(const QStringList &secoes);
    void encerrar() { TearDown(); }
    using EventosFixture::adicionarNota;
    using EventosFixture::configurar;
    using EventosFixture::home;
    using EventosFixture::nfe;
    using EventosFixture::pasta;
    using EventosFixture::sefaz;
    using EventosFixture::semProblemas;
};

// A clock the database tests move by hand.
class RelogioDeTeste final : public vx::Clock
{
public:
    QDateTime agora = QDateTime(QDate(2025, 3, 11), QTime(10, 0));
    QDateTime now() const override { return agora; }
};

// A database made by the program's schema route, with the component and
// the services' stand-in (model 55 configured), on both engines.
class BancoComServicos : public vx::test::DbTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    AmbienteDeServicos ambiente;
    RelogioDeTeste relogio;

private:
    bool m_preparado = false;
};

} // namespace vx::nfe::test
