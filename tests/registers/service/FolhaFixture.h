/*
 * Builds the payroll data and settings that the payroll tests share. The settings and the seeded
 * rows meet through the account codes, and the seeded rows join on their explicit keys, so a
 * changed code or key has to change everywhere it is used. Seeding comes first, then a helper
 * stores one employee's days and overtime through the payroll service, after which a run can be
 * generated.
 */
#pragma once

#include "core/db/Session.h"
#include "registers/service/FolhaDePagamento.h"
#include "tests/registers/service/ServiceFixture.h"

namespace vx::test {

using namespace vx::registers;

// Accounts of the chart the payroll books under.
constexpr int Salario = 100, HoraExtra50 = 110, Inss = 120, Irrf = 130, DecTerc = 140, Ferias = 150, Familia = 160;

// The screen tests write the same payment day, accounts, ceiling and deduction into the settings
// fields, so change both together.
inline ConfiguracaoDaFolha Configuracao()
{
    ConfiguracaoDaFolha c;
    c.diaPagamento = 5;
    c.cdEncargoSalario = Salario;
    c.cdContaInss = Inss;
    c.cdContaIrrf = Irrf;
    c.cdContaDecTerc = DecTerc;
    c.cdContaFerias = Ferias;
    c.primeiroMesDecTerc = 11;
    c.segundoMesDecTerc = 12;
    c.teto = Currency::fromInt(7000);
    c.deducaoDependente = *Currency::parse(u"189,59");
    return c;
}

inline Currency R(const char16_t *texto)
{
    // The parse result is dereferenced unchecked, so the text must be a valid amount with a
    // decimal comma, such as "1992,33".
    return *Currency::parse(QStringView(texto));
}

// A shop with four employees of company 1 (one paid, one dismissed, one
// without an open period, one without days), overtime, social security and
// income tax charges, and a charge whose account is not in the chart.
class FolhaTest : public ServiceTest
{
protected:
    void semear() override
    {
        ServiceTest::semear();
        Session &s = db();
        // The bank the employees are paid into.
        s.command(u"INSERT INTO t_bco (cdban, deban, conta) VALUES (1, 'BANCO UM', '1-1')"_s);
        // Accounts 140, 150 and 160 stay out of the chart.
        s.command(u"INSERT INTO t_placon (codred, decta) VALUES (100, 'SALARIOS'), (110, 'HORA EXTRA 50%'), "
                  "(120, 'INSS'), (130, 'IRRF')"_s);
        s.command(u"INSERT INTO t_cli (cdcli, cdemp, decli, tipocli) VALUES (20, 1, 'ANA PAGA', 'F'), "
                  "(21, 1, 'BETO DEMITIDO', 'F'), (22, 1, 'CAIO SEM PERIODO', 'F'), (23, 1, 'DORA SEM DIAS', 'F')"_s);
        s.command(u"INSERT INTO t_funcionario (cdemp, cdcli, matricula, admisao, demisao, cdBanco, conta) VALUES "
                  "(1, 20, 'M20', '2020-03-10 00:00:00', NULL, 1, '1234-5'), "
                  "(1, 21, 'M21', '2020-03-10 00:00:00', '2024-01-10 00:00:00', 1, '1'), "
                  "(1, 22, 'M22', '2020-03-10 00:00:00', NULL, 1, '2'), "
                  "(1, 23, 'M23', '2020-03-10 00:00:00', NULL, 1, '3')"_s);
        // Keys are given explicitly, so a test that later inserts through a screen first realigns
        // the identity with AlinharIdentidade.
        s.command(u"INSERT INTO t_insulmoSalarioFuncionario (autocod, salario, codred) VALUES (1, 2200, 100), "
                  "(2, 1500, 100)"_s);
        s.command(u"INSERT INTO t_salarioFuncionario (cdemp, cdcli, cdSalario, cdCargo, dataInicio, dataFinal) VALUES "
                  "(1, 20, 1, 1, '2020-03-10 00:00:00', NULL), (1, 21, 1, 1, '2020-03-10 00:00:00', NULL), "
                  "(1, 22, 2, 1, '2020-03-10 00:00:00', '2023-01-01 00:00:00'), "
                  "(1, 23, 2, 1, '2020-03-10 00:00:00', NULL)"_s);
        s.command(u"INSERT INTO t_encargoCalculo (autocod, codred, salarioDe, salarioAte, incidirSalario) VALUES "
                  "(1, 110, 0, 0, 'N'), (2, 120, 0, 3000, 'S'), (3, 130, 2000, 2800, 'N'), (4, 999, 0, 9000, 'S')"_s);
        // Each rate belongs to the charge with the same autocod. For ANA with 10 overtime hours:
        // 2.200,00 + 150,00 = 2.350,00; less 9 % (211,50) is 2.138,50; less 189,59 for the
        // dependant, 7,5 % of 1.948,91 is 146,17; net 1.992,33.
        s.command(u"INSERT INTO t_cotaAliquotaEncargo (autocod, valor) VALUES (1, 50), (2, 9), (3, 7.5), (4, 50)"_s);
        s.command(u"INSERT INTO t_dependenteFuncionario (cdemp, cdcli, nome, dataNascimento, deficiente) VALUES "
                  "(1, 20, 'FILHO', '2000-01-01 00:00:00', 'N')"_s);
    }

    FolhaDePagamento folha() { return FolhaDePagamento(db(), u"ANA"_s); }
    const ConfiguracaoDaFolha c = Configuracao();
    const BancoDaFolha Banco{9, u"77-1"_s};
    const QDate Hoje{2024, 5, 20};

    // Days and hours of ANA typed as the dialog does.
    void prepararAna()
    {
        FolhaDePagamento f = folha();
        f.CarregarFuncionarios(1);
        QList<HoraExtraDaFolha> horas = f.HorasExtras(1, 20);
        // A failed assertion leaves this helper before horas[0] is read, but the calling test goes
        // on.
        ASSERT_EQ(horas.size(), 1) << "one overtime kind: the rated charge of band 0 to 0";
        // 2.200,00 / 220 is 10,00 an hour, so 10 hours at 50 % more give 150,00.
        horas[0].horas = 10;
        f.GravarDiasEHoras(1, 20, 30, horas);
    }
};

} // namespace vx::test
