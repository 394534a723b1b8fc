/*
 * Seeds a small repair shop in the test database and gives the service tests fixed codes to refer
 * to its rows. semear inserts parents before the rows that point at them, with literal codes equal
 * to the constants, so a test can name a customer or a status without looking it up. comAFilial
 * adds a second company for the tests that call it. The other helpers count rows, build a terminal
 * and read a PDF back as text.
 */
#pragma once

#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/util/Clock.h"
#include "registers/service/SessaoDeTrabalho.h"
#include "tests/support/BancoAtualizadoTest.h"
#include "tests/support/DbFixture.h"
#include "tests/support/TestEnv.h"

#include <QProcess>

namespace vx::test {

using namespace Qt::StringLiterals;

// Stands still at the time held in agora, so dates can be compared with constants; assigning the
// field moves the time.
class RelogioDeTeste final : public Clock
{
public:
    QDateTime agora{QDate(2026, 5, 4), QTime(10, 30)};
    QDateTime now() const override { return agora; }
};

// A shop that repairs equipment: a customer of company 1, a brand, model and
// piece of equipment, three statuses (awaiting approval counts and may be
// removed; maintenance counts and takes technicians; finished counts), two
// services with service products, and two technicians.
class ServiceTest : public BancoAtualizadoTest
{
protected:
    // These are the literal codes semear inserts, so both must change together. ForaDoTotal is the
    // row seeded with calcularEmOS 'N'.
    static constexpr int Aguardando = 1, Manutencao = 2, Finalizado = 3, ForaDoTotal = 4;
    static constexpr int Cliente = 10, Equip = 7, Marca = 1, Modelo = 1;
    static constexpr int Revisao = 1, Limpeza = 2; // services
    static constexpr int Filtro = 100, MaoDeObra = 101, Gas = 102; // products

    // The shop's branch, company 2.
    void comAFilial()
    {
        db().command(u"INSERT INTO t_emp (cdemp, fantemp, deemp, cnpjemp, matriz) VALUES "
                     "(2, 'FILIAL', 'REFRIGERACAO POLO FILIAL LTDA', '11222333000262', 'N')"_s);
    }

    void semear() override
    {
        Session &s = db();
        s.command(u"INSERT INTO t_emp (cdemp, fantemp, deemp, cnpjemp, matriz) VALUES "
                  "(1, 'LOJA', 'REFRIGERACAO POLO LTDA', '11222333000181', 'S')"_s);
        s.command(u"INSERT INTO t_cli (cdcli, cdemp, decli, endcli, numcli, baicli, fonecli, celcli) VALUES "
                  "(10, 1, 'MARIA DA SILVA', 'RUA DAS FLORES', '12', 'CENTRO', '3222-1111', ''), "
                  "(11, 1, 'JOSE PEREIRA', 'AV BRASIL', '500', 'JARDIM', '3222-2222', '99999-0000')"_s);
        s.command(u"INSERT INTO t_status (autocod, descStatus, calcularEmOS, excluirOS, permitirTrocaTecnico) VALUES "
                  "(1, 'AGUARDANDO APROVACAO', 'S', 'S', 'S'), (2, 'MANUTENCAO', 'S', 'N', 'S'), "
                  "(3, 'FINALIZADO', 'S', 'N', 'N'), (4, 'CANCELADO', 'N', 'S', 'N')"_s);
        // The codes were given by hand, so the identity is aligned before a test saves a new
        // status and has its code generated.
        AlinharIdentidade(s, u"t_status"_s, u"autocod"_s);
        s.command(u"INSERT INTO t_marca (autocod, descMarca) VALUES (1, 'FRIOMAX')"_s);
        s.command(u"INSERT INTO t_modelo (autocod, cdMarca, descModelo) VALUES (1, 1, 'SPLIT 12000')"_s);
        s.command(u"INSERT INTO t_equip (autocod, cdMarca, cdModelo, descEquip, ID_CLIENTE) VALUES "
                  "(7, 1, 1, 'AR CONDICIONADO SALA', 10), (8, 1, 1, 'AR CONDICIONADO QUARTO', 10)"_s);
        for (const char *t : {"t_marca", "t_modelo", "t_equip"})
            AlinharIdentidade(s, QString::fromLatin1(t), u"autocod"_s);
        // Product 103 has servicoSN 'N': it exists but may not be put in a service.
        s.command(u"INSERT INTO t_itens (cditem, cdemp, deitem, preco, valorMaoObra, servicoSN) VALUES "
                  "(100, 1, 'FILTRO DE AR', 10, 5, 'S'), (101, 1, 'LIMPEZA DA SERPENTINA', 0, 40, 'S'), "
                  "(102, 1, 'CARGA DE GAS', 80, 0, 'S'), (103, 1, 'PARAFUSO', 1, 0, 'N')"_s);
        s.command(u"INSERT INTO t_serv (autocod, descServ) VALUES (1, 'REVISAO'), (2, 'LIMPEZA')"_s);
        AlinharIdentidade(s, u"t_serv"_s, u"autocod"_s);
        // Product 100 is linked to both services, so a query by product alone meets two links.
        s.command(u"INSERT INTO t_servItens (cdServ, cdItem, cdEmp) VALUES (1, 100, 1), (1, 102, 1), (2, 100, 1), "
                  "(2, 101, 1)"_s);
        s.command(u"INSERT INTO t_equipCli (cdcli, cdemp, cdMarca, cdModelo, cdEquip) VALUES (10, 1, 1, 1, 7)"_s);
    }

    int contar(const QString &sql, const QVariantList &v = {}) { return db().scalar(sql, v).toInt(); }

    static registers::SessaoDeTrabalho Terminal(const char *nome)
    {
        return {u"CAIXA"_s, QString::fromLatin1(nome)};
    }

    static QString TextoDoPdf(const QString &arquivo)
    {
        // Needs the pdftotext program; "-" sends the text to standard output, and the result is
        // empty if the program cannot be started.
        QProcess p;
        p.start(u"pdftotext"_s, {u"-layout"_s, arquivo, u"-"_s});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // A member rather than a local, so it lasts as long as the test.
    ScopedHome home;
};

} // namespace vx::test
