// A stand-in for the host simulator that the hand-over starts like VED3. It appends its process id,
// working folder and arguments to "fakehost.log" in the folder it was started in, then does what the first
// line of "fakehost.txt" there says:
//   good     copies the files of the folder on line 2 into the folder on line 3, exits 0
//   slow     as good, after flying for two and a half seconds
//   exit1    exits 1 without files
//   nofiles  exits 0 without files
//   noend    copies the outcomes file alone and an event table without its last row, exits 0
//   hang     sleeps until it is ended
//   flying   leaves the outcomes file and an event table without its last row at once, as a flight
//            under way does, flies for the milliseconds on line 4, then leaves the whole files

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  {
    std::ofstream log("fakehost.log", std::ios::app);
    log << getpid() << ' ' << fs::current_path().string();
    for (int i = 1; i < argc; ++i) log << ' ' << argv[i];
    log << '\n';
  }
  std::ifstream order("fakehost.txt");
  std::string mode, from, to;
  std::getline(order, mode);
  std::getline(order, from);
  std::getline(order, to);
  std::string flyMs;
  std::getline(order, flyMs);
  if (mode == "exit1") return 1;
  if (mode == "hang") {
    for (;;) pause();
  }
  if (mode == "slow") {
    usleep(2500 * 1000);
    mode = "good";
  }
  if (mode == "good") {
    for (const auto& entry : fs::directory_iterator(from))
      fs::copy_file(entry.path(), fs::path(to) / entry.path().filename(),
                    fs::copy_options::overwrite_existing);
  } else if (mode == "flying") {
    const auto copy = [&](const char* name) {
      // Written aside and renamed: a reader meanwhile sees the old file or the new one.
      fs::copy_file(fs::path(from) / name, fs::path(to) / ".host.tmp", fs::copy_options::overwrite_existing);
      fs::rename(fs::path(to) / ".host.tmp", fs::path(to) / name);
    };
    copy("Outcomes.xml");
    {
      std::ifstream in(fs::path(from) / "vrtData.dat");
      std::ofstream out(fs::path(to) / ".host.tmp");
      for (std::string line; std::getline(in, line);)
        if (line.find("MissionEnded") == std::string::npos) out << line << '\n';
    }
    fs::rename(fs::path(to) / ".host.tmp", fs::path(to) / "vrtData.dat");
    usleep(static_cast<useconds_t>(std::stoi(flyMs.empty() ? "1000" : flyMs)) * 1000);
    copy("vrtData.dat");
  } else if (mode == "noend") {
    fs::copy_file(fs::path(from) / "Outcomes.xml", fs::path(to) / "Outcomes.xml",
                  fs::copy_options::overwrite_existing);
    std::ifstream in(fs::path(from) / "vrtData.dat");
    std::ofstream out(fs::path(to) / "vrtData.dat");
    for (std::string line; std::getline(in, line);)
      if (line.find("MissionEnded") == std::string::npos) out << line << '\n';
  }
  return 0;
}
