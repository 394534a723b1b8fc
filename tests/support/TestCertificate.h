#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace vx::dfe {
class CertificadoA1;
}

namespace vx::test {

// A throwaway A1 certificate of the test ICP-Brasil (TestIcpBrasil) for the
// CNPJ 11222333000181, valid from 2015 until `days` from now, exported as
// PKCS#12 with its password (legacy RC2/3DES when asked).
struct TestCertificate
{
    QByteArray pkcs12;
    QByteArray password;
    QString cnpj;
};

const TestCertificate &testCertificate(bool legacy = false, int days = 365);

// The default test certificate opened once per process, for the fiscal tests
// and benchmarks that sign.
std::shared_ptr<const vx::dfe::CertificadoA1> testSigningCertificate();

} // namespace vx::test
